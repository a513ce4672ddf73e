# Strict warnings, set per target so that third-party code is not affected.
function(zarnock_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
    -Wsuggest-override -Wshadow -Wconversion -Wsign-conversion -Werror=return-type)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CONTEXTLESS_CONNECT QT_NO_FOREACH QT_DISABLE_DEPRECATED_UP_TO=0x060400)
endfunction()

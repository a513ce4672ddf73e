# The parts of the build beside the program that need tools of their own: the tests, the
# benchmarks and the web edition. Each has a cache setting of ON (built; configure fails without
# its tools), OFF, or AUTO (the default: built when its tools are installed), so that a plain
# `cmake -S . -B build` works with only what the program needs, and the test command asks for
# every part explicitly. Configure says in one line what it does with each part.

# Declares the setting `var` (AUTO unless set) for the part named `part`.
function(zarnock_part_setting var part)
  set(${var} AUTO CACHE STRING "Build the ${part}: ON, OFF or AUTO (when its tools are installed)")
  set_property(CACHE ${var} PROPERTY STRINGS AUTO ON OFF)
endfunction()

# Decides whether the part is built, from its setting `var` and whether its tools were `found`,
# and says so; `needs` names the tools. Leaves ON or OFF in `var` for this folder and its parent.
function(zarnock_decide_part var part found needs)
  set(value "${${var}}")
  string(TOUPPER "${value}" value)
  if(value STREQUAL "AUTO")
    if(found)
      set(value ON)
    else()
      set(value OFF)
    endif()
  elseif(value)
    if(NOT found)
      message(FATAL_ERROR "${var} is ${${var}}, but not all of ${needs} (for the ${part}) were found")
    endif()
    set(value ON)
  else()
    set(value OFF)
  endif()
  if(value)
    message(STATUS "Building the ${part}")
  elseif(found)
    message(STATUS "Leaving out the ${part} (${var}=${${var}})")
  else()
    message(STATUS "Leaving out the ${part} (needs ${needs}; ${var}=ON asks for it)")
  endif()
  set(${var} ${value} PARENT_SCOPE)
endfunction()

# Makes the Windows edition's packages of a zarnock.exe, beside it in its folder: the installer
# (wixl, from Tamvorik.wxs beside this file) and the zip of the program alone. The build runs it
# for its own program, scripts/windows.sh --sign for the signed one.
#   cmake -D FOLDER=<folder of zarnock.exe> -D VERSION=<version> [-D ICON=<zarnock.ico> -D MSI=<file>]
#         [-D ZIP=<file>] [-D WIXL=<wixl> -D MSIBUILD=<msibuild>] -P Package.cmake
# wixl writes English (1033) into the summary's languages whatever the package says; msibuild
# then writes the product's German (1031) there, with the summary's subject, and a new package
# code.
cmake_minimum_required(VERSION 3.20)
foreach(name FOLDER VERSION)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "Package.cmake needs -D ${name}=...")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

if(DEFINED MSI)
  if(NOT DEFINED WIXL)
    find_program(WIXL wixl REQUIRED)
  endif()
  if(NOT DEFINED MSIBUILD)
    find_program(MSIBUILD msibuild REQUIRED)
  endif()
  # wixl takes the files' paths relative to the folder it runs in.
  file(RELATIVE_PATH icon ${FOLDER} ${ICON})
  run(${WIXL} -a x64 -D Version=${VERSION} -D Exe=zarnock.exe -D Icon=${icon} -o ${MSI}
      ${CMAKE_CURRENT_LIST_DIR}/Tamvorik.wxs)
  # (Called outright: the template's semicolon would split it into two arguments on its way
  # through run().)
  execute_process(COMMAND ${MSIBUILD} ${MSI} -s "Tamvorik ${VERSION}" Zarnock "x64;1031" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): msibuild ${MSI}")
  endif()
endif()
if(DEFINED ZIP)
  run(${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip zarnock.exe)
endif()

# clang_abi_dll(TARGET name SOURCE file IMPORTS kernel32 function@bytes... [DEPENDS file...]
#               [FLAGS flag...])
# Builds one source into a DLL in the other common Windows C++ ABI with clang, with no run-time
# library: what it needs of Windows it imports from kernel32 through a library made from the
# named imports. The imports name the bytes of their arguments, as a 32-bit import does. The DLL
# is ${CMAKE_CURRENT_BINARY_DIR}/<name>.dll, made by the custom target <name>.
include_guard(GLOBAL)

set(tools "the packages clang-16, lld-16 and llvm-16, which scripts/test installs")
find_program(PEER_CXX clang++-16 REQUIRED DOC ${tools})
find_program(PEER_LINK lld-link-16 REQUIRED DOC ${tools})
find_program(PEER_DLLTOOL llvm-dlltool-16 REQUIRED DOC ${tools})

function(clang_abi_dll)
  cmake_parse_arguments(PARSE_ARGV 0 dll "" "TARGET;SOURCE" "IMPORTS;DEPENDS;FLAGS")
  if(MINGW_ARCH STREQUAL "i686")
    set(target i686-pc-windows-msvc)
    set(machine i386)
  else()
    set(target x86_64-pc-windows-msvc)
    set(machine i386:x86-64)
    list(TRANSFORM dll_IMPORTS REPLACE "@[0-9]+$" "")
  endif()

  set(base ${CMAKE_CURRENT_BINARY_DIR}/${dll_TARGET})
  list(JOIN dll_IMPORTS "\n" exports)
  file(CONFIGURE OUTPUT ${base}_kernel32.def
       CONTENT "LIBRARY kernel32.dll\nEXPORTS\n${exports}\n")
  cmake_path(ABSOLUTE_PATH dll_SOURCE BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})

  add_custom_command(
    OUTPUT ${base}.obj
    COMMAND ${PEER_CXX} --target=${target} -std=c++20 -O0 ${dll_FLAGS} -fno-omit-frame-pointer
            -fno-rtti -fno-exceptions -fno-stack-protector -fno-threadsafe-statics -ffreestanding
            -Wall -Wextra -Werror -I${PROJECT_SOURCE_DIR} -c ${dll_SOURCE} -o ${base}.obj
    DEPENDS ${dll_SOURCE} ${dll_DEPENDS}
    COMMENT "Building ${dll_TARGET} for ${target}"
  )
  add_custom_command(
    OUTPUT ${base}_kernel32.lib
    COMMAND ${PEER_DLLTOOL} -m ${machine} -k -d ${base}_kernel32.def -l ${base}_kernel32.lib
    DEPENDS ${base}_kernel32.def
  )
  add_custom_command(
    OUTPUT ${base}.dll
    COMMAND ${PEER_LINK} /dll /noentry /nodefaultlib /out:${base}.dll ${base}.obj
            ${base}_kernel32.lib
    DEPENDS ${base}.obj ${base}_kernel32.lib
  )
  add_custom_target(${dll_TARGET} DEPENDS ${base}.dll)
endfunction()

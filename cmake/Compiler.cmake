# The language, warnings and code generation that every target shares.

option(VUVOR_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(VUVOR_FUZZ "Build the fuzzers in place of the tests (needs Clang)" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE)
  # Paths relative to the checkout let several checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1 CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
endif()

add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Werror;-g1>")
include_directories(${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})

if(VUVOR_SANITIZE)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  add_compile_options(-O1 -fno-omit-frame-pointer ${sanitizers})
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
else()
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-O2>)
endif()

if(VUVOR_FUZZ)
  # Clang does not know the gnu_printf format attribute.
  add_compile_options(-fsanitize=fuzzer-no-link -Wno-ignored-attributes)
endif()

if(WIN32)
  enable_language(RC)
  add_compile_definitions(NOMINMAX _WIN32_WINNT=0x0601 __USE_MINGW_ANSI_STDIO=1)
  add_link_options(-static)
  link_libraries(comctl32 comdlg32 shlwapi ole32 oleaut32 uuid)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # x87 arithmetic would round products differently from the 64-bit build, and a 32-bit
    # caller aligns the stack to four bytes only.
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-msse2$<SEMICOLON>-mfpmath=sse>
                        $<$<COMPILE_LANGUAGE:CXX>:-mstackrealign>)
  endif()
endif()

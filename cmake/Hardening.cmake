# The hardening Debian gives its own packages, for every target of the
# project: the tests then run the same code the package ships.
#   - position-independent executables, so that address-space randomisation
#     moves the program too;
#   - stack protectors on every function with arrays or addresses of locals;
#   - fortified C library calls, which check buffer sizes known at compile
#     time (they need optimisation, so only in the optimised builds);
#   - the relocation tables read-only once the program is linked, all
#     symbols bound at start;
#   - probes against stack clashes and control-flow protection where the
#     compiler offers them.
# Start-up link flags of the program itself (its static runtime) are set
# beside the target in frontend/; they do not touch these.

include(CheckPIESupported)
include(CheckCXXCompilerFlag)

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "velk_has${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    add_compile_options(${flag})
  endif()
endforeach()

# The sanitizers check these calls themselves, and a fortified wrapper would
# stand between them and their interceptors.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  # Undefined first: a compiler that fortifies by default would otherwise
  # warn about the second definition.
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()

add_link_options(-Wl,-z,relro,-z,now)

# The compiler and linker flags Debian builds its packages with, as dpkg-buildflags gives them with
# every hardening feature on: fortified C library calls, a stack protector, format-string checks,
# read-only relocations and immediate binding. Read at configure time, so that the build uses the
# flags of the machine's Debian release.
find_program(QUELLIX_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(quellix_dpkg_buildflag name output)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${QUELLIX_DPKG_BUILDFLAGS} --get ${name}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${output} "${flags}" PARENT_SCOPE)
endfunction()

quellix_dpkg_buildflag(CPPFLAGS QUELLIX_HARDENING_CPPFLAGS)
quellix_dpkg_buildflag(CXXFLAGS QUELLIX_HARDENING_CXXFLAGS)
quellix_dpkg_buildflag(LDFLAGS QUELLIX_HARDENING_LDFLAGS)
string(APPEND CMAKE_CXX_FLAGS " ${QUELLIX_HARDENING_CPPFLAGS} ${QUELLIX_HARDENING_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${QUELLIX_HARDENING_LDFLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${QUELLIX_HARDENING_LDFLAGS}")
message(STATUS "Hardening flags: ${QUELLIX_HARDENING_CPPFLAGS} ${QUELLIX_HARDENING_CXXFLAGS} ${QUELLIX_HARDENING_LDFLAGS}")

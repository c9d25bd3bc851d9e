# The Debian package: `cpack -G DEB` in the build directory writes quellix_<version>_<arch>.deb.
#
# The libraries it needs are read from the binaries by dpkg-shlibdeps. What the binaries load or run
# only at run time cannot be read from them and is listed by hand: the TIFF image plugin (report
# export), the Liberation fonts the report is laid out with, and xdg-utils (mail hand-off, opening
# brochures and web pages). Outside a desktop environment xdg-open tells a project file from other
# text only through File::MimeInfo's `mimetype`, which reads the MIME database; without it a
# double-clicked project would open as plain text, so the package recommends it.
#
# The desktop database, the MIME database and the icon cache are updated by the triggers of
# desktop-file-utils, shared-mime-info and the icon theme: the package needs no scripts of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quellix)
# All four parts of the release; CPack would take only major.minor.patch.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tarnwell)
set(CPACK_PACKAGE_CONTACT "Tarnwell <support@tarnwell.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.tarnwell.example)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "harmonic distortion estimates for variable frequency drive installations")
# The lines of the long description stay within 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Quellix estimates the harmonic distortion that variable frequency drive
installations inject into a low-voltage supply and checks it against the
IEEE 519 and IEC limits, for a utility transformer, a customer transformer
and up to 250 drive systems. It shows the results in a five-step wizard with
bar graphs of the spectra and writes reports as PDF, RTF, HTML and images.
quellix-cli estimates and reports projects without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# Qt, giflib and libxlsxwriter (libxlsxwriter4 on Debian 12) come in through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-image-formats-plugins, fonts-liberation2, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libfile-mimeinfo-perl")
include(CPack)

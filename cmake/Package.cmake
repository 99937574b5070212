# The Debian package, made by CPack from the install rules:
#   cmake --build build --target package     (or scripts/package, a release build)
# The programs land in /usr/bin and find their data in /usr/share/mivalo from there.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mivalo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Mivalo developers")
set(CPACK_PACKAGE_CONTACT ${MIVALO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "drill in solving two linear equations in x and y step by step")
# The body of the description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "School students pick an equation, an operation and a number or a second
equation; the program writes the next equation exactly, with fractions,
under a caption that reads like the step in a textbook, until x and y are
found by elimination and substitution. Thirty problems on six pages, worked
examples, and a record of each solve kept for every user.
.
The interface is Japanese; it works with the mouse or the keyboard alone.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MIVALO_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the binaries link come from dpkg-shlibdeps, with their versions; named here
# is only what no link shows: what Qt loads at run time (the X11 and Wayland platform
# plugins, Qt's own texts in the chosen language) and the fonts the windows are drawn in;
# the SVG icon engine of the window icon comes with libqt6svg6, which the program links.
# Without dpkg-shlibdeps the libraries are named here too, each once.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-wayland, qt6-translations-l10n, fonts-ipafont-gothic, fonts-ipafont-mincho")
find_program(MIVALO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(MIVALO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libqt6core6, libqt6gui6, libqt6widgets6, "
                "libqt6printsupport6, libqt6svg6, libc6, libstdc++6, libgcc-s1")
endif()
include(CPack)

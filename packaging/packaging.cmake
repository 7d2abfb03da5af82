# Installation under a prefix (`cmake --install build --prefix /usr/local`) and the Debian package
# that CPack builds from it (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

if(PNJ_BUILD_UI)
  # The menu entry and the icon in the freedesktop places, found by the entry's Icon=pnjunction.
  install(FILES "${PROJECT_SOURCE_DIR}/data/pnjunction.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  foreach(size 16 32 48 64 128 256)
    install(FILES "${PROJECT_SOURCE_DIR}/data/icons/pnjunction-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME pnjunction.png)
  endforeach()
  install(FILES "${PROJECT_SOURCE_DIR}/data/icons/pnjunction.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
endif()

# The licence text and what the package links or compiles in, under which licence.
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/pnjunction")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/COPYING")

set(PNJ_PACKAGE_MAINTAINER "pnjunction maintainers <maintainers@pnjunction.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pnjunction)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "temperature dependence of the carrier densities of a pn-junction semiconductor")
set(CPACK_PACKAGE_DESCRIPTION
    "A teaching tool for semiconductor physics: for one donor and one acceptor level it finds the Fermi
level and the electron and hole densities from 10 to 1000 K, plots them against 1000/T and lists
them in a table that can be saved and loaded as text. The package holds the window program
pnjunction (Japanese user interface), the command-line companion pnjunction-sweep and the Python 3
module pnjunction (the same calculations as numpy arrays).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PNJ_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# What the window needs besides the libraries it links: the platform plugins to open a window at
# all, a Japanese font for the captions and the Latin serif of the chart labels.
set(pnj_runtime_packages "qt6-qpa-plugins, fonts-noto-cjk, fonts-dejavu-core")
# The Python module is loaded by Debian's python3 and hands out numpy arrays.
if(PNJ_BUILD_PYTHON)
  string(APPEND pnj_runtime_packages ", ${PNJ_PYTHON_PACKAGE_DEPENDS}")
endif()
# The libraries with their least versions come from dpkg-shlibdeps where it is installed (dpkg-dev);
# otherwise they are named here.
find_program(PNJ_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PNJ_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${pnj_runtime_packages}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libgcc-s1, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6charts6 (>= 6.4), libqt6svg6 (>= 6.4), ${pnj_runtime_packages}")
endif()

include(CPack)

# `cmake --install` and `make package` (CPack, a .deb): the layout of cmake/InstallDirs.cmake,
# a menu entry, the theme's icons, AppStream data and a manual page, all from dist/.
set(LT_HOMEPAGE "https://longtoss.invalid" CACHE STRING "The game's home page, for the AppStream data")
set(LT_SCREENSHOT_URL "${LT_HOMEPAGE}/screenshots" CACHE STRING
    "Where the files of docs/screenshots/ are published, for the AppStream data")
set(LT_MAINTAINER "The Long Toss developers <dev@longtoss.invalid>")
execute_process(COMMAND date -u -R -d "${LT_RELEASE_DATE}" OUTPUT_VARIABLE LT_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE)

set(LT_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
configure_file(dist/longtoss.desktop.in ${LT_DIST_OUT}/${LT_APP_ID}.desktop @ONLY)
configure_file(dist/longtoss.metainfo.xml.in ${LT_DIST_OUT}/${LT_APP_ID}.metainfo.xml @ONLY)
configure_file(dist/longtoss.6.in ${LT_DIST_OUT}/longtoss.6 @ONLY)
configure_file(dist/changelog.in ${LT_DIST_OUT}/changelog @ONLY)

# Debian wants the manual and the changelog compressed, reproducibly (no name, no time).
find_program(GZIP gzip REQUIRED)
foreach(f longtoss.6 changelog)
  add_custom_command(OUTPUT ${LT_DIST_OUT}/${f}.gz
    COMMAND ${GZIP} -9 -n -c ${LT_DIST_OUT}/${f} > ${LT_DIST_OUT}/${f}.gz
    DEPENDS ${LT_DIST_OUT}/${f}
    VERBATIM)
endforeach()
add_custom_target(lt_dist ALL DEPENDS ${LT_DIST_OUT}/longtoss.6.gz ${LT_DIST_OUT}/changelog.gz)

install(TARGETS longtoss RUNTIME DESTINATION ${LT_INSTALL_BINDIR})
install(TARGETS lt_videodecoder LIBRARY DESTINATION ${LT_INSTALL_MODULEDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${LT_INSTALL_ASSETSDIR}
        PATTERN README.md EXCLUDE PATTERN scripts EXCLUDE)
install(FILES ${LT_DIST_OUT}/${LT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LT_DIST_OUT}/${LT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${LT_DIST_OUT}/longtoss.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/copyright ${LT_DIST_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/longtoss)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME longtoss)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${LT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait 3D throwing game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LT_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION "A power bar sweeps up and down; tap, and the thrower winds up and passes the
ball. The ball arcs, bounces along a long landscape, may be carried by a
bird, smashes objects for coins and finally comes to rest. Coins buy
upgrades, gems buy ball skins, and daily rewards, quests and achievements
keep you coming back.")
# The linked libraries' packages come from dpkg-shlibdeps; what the game opens at run time is named
# here: the label font and a GL driver always, libcurl (cross-promotion) and libnotify (reminders)
# when there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libcurl4, libnotify4")
include(CPack)

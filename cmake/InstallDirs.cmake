# The installed layout, relative to the prefix: Debian's games keep their program in games/, their
# data in share/games/NAME and their private libraries in lib/games/NAME.
include(GNUInstallDirs)
set(LT_APP_ID "com.longtoss.game")  # the settings' "packageApp": the same name everywhere
set(LT_INSTALL_BINDIR "games" CACHE STRING "Where the program goes, under the prefix")
set(LT_INSTALL_ASSETSDIR "share/games/longtoss" CACHE STRING "Where the assets go, under the prefix")
set(LT_INSTALL_MODULEDIR "lib/games/longtoss" CACHE STRING "Where the video decoder goes, under the prefix")

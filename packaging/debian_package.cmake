# debian_package.cmake -- CPack's settings for the Debian package of Quaderna:
# tools/make-package.sh builds it into dist/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quaderna)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quaderna developers <developers@quaderna.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of isometric voxel objects for games")
# CPack begins every line of the description with the blank Debian wants.
set(CPACK_PACKAGE_DESCRIPTION
    "Quaderna makes objects of coloured cubes on a base of up to 32 x 32 cells\nand 28 floors, which games load and turn. The editor has a 320 x 200,\n256-colour screen with floor, front and side views, a palette editor and a\nturning isometric preview. qdrtool turns objects into sprites and sprite\nsheets for game engines, MagicaVoxel .vox models and glTF meshes; qdrlink\nconverts the older .QDR format.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps: SDL2 for the
# window module, libpng, zlib and libdeflate (qdrtool's PNGs) among them;
# tests/package/check_package.sh checks SDL2's and libdeflate's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-user-dir names the pictures folder the desktop start's screenshots go
# to; without it they go to ~/Pictures.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-user-dirs)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_SOURCE_DIR}/dist)
include(CPack)

# Installing Polvenka as a desktop application: the program, its menu entry, its icons and its
# AppStream metadata, and a Debian package of the same.
include(GNUInstallDirs)

set(POLVENKA_APP_ID org.example.Polvenka)
set(POLVENKA_COMMENT "借入額から返済額を、返済額から借入額を、交互にシミュレーションします。")

configure_file(resources/${POLVENKA_APP_ID}.desktop.in
               ${CMAKE_CURRENT_BINARY_DIR}/${POLVENKA_APP_ID}.desktop @ONLY)
configure_file(resources/${POLVENKA_APP_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${POLVENKA_APP_ID}.metainfo.xml @ONLY)

install(TARGETS polvenka RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${POLVENKA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${POLVENKA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME ${POLVENKA_APP_ID}.png)
install(FILES resources/icon-128.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps
        RENAME ${POLVENKA_APP_ID}.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME polvenka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Polvenka developers <polvenka@polvenka.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "level-payment loan repayment simulator")
set(CPACK_PACKAGE_DESCRIPTION
    "Works out a level-payment loan, part of which may be repaid at the two bonus times of each
year, in both directions: loan amount to repayments and repayments to loan amount.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${POLVENKA_HOME_PAGE})
# The shared libraries the program links (Qt 6) come from dpkg-shlibdeps; the Qt platform
# plugins, libcanberra for the alert sound and the Japanese font that the window's font
# substitution names are loaded at run time, so they are listed by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libcanberra0, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, sound-theme-freedesktop")
include(CPack)

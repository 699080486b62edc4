# Installing Polvenka as a desktop application: the program, its manual page, menu entry, icons,
# AppStream metadata and screenshots, and a Debian package of the same.
include(GNUInstallDirs)

# Where users report bugs, beside the home page in the metadata and the manual page.
set(POLVENKA_BUG_TRACKER "https://polvenka.example/bugs/" CACHE STRING "Bug tracker address")
# Where the home page hosts the screenshots (an https folder ending in "/"); empty until it does.
set(POLVENKA_SCREENSHOTS_URL "" CACHE STRING "Web folder of the screenshots, or empty")
set(polvenka_https "^https://[A-Za-z0-9._~:/?#@!$&'()*+,;=%-]+")
if(NOT POLVENKA_BUG_TRACKER MATCHES "${polvenka_https}$")
    message(FATAL_ERROR "POLVENKA_BUG_TRACKER must be one https address: ${POLVENKA_BUG_TRACKER}")
endif()
if(POLVENKA_SCREENSHOTS_URL AND NOT POLVENKA_SCREENSHOTS_URL MATCHES "${polvenka_https}/$")
    message(FATAL_ERROR
            "POLVENKA_SCREENSHOTS_URL must be an https folder ending in /: ${POLVENKA_SCREENSHOTS_URL}")
endif()

set(POLVENKA_NAME_JA "ポルヴェンカ")
set(POLVENKA_COMMENT "借入額から返済額を、返済額から借入額を、交互にシミュレーションします。")
set(POLVENKA_COMMENT_EN
    "Simulates loan amount to repayments and repayments to loan amount, by turns")
set(POLVENKA_RELEASE_DATE 2026-12-12)
# X11 names a Qt window's class after the application name (setUpApplication sets it).
set(POLVENKA_WM_CLASS Polvenka)

set(polvenka_screenshots loan repayment)
set(polvenka_captions "Loan amount to repayments" "Repayments to loan amount")
set(polvenka_captions_ja "借入額→返済額" "返済額→借入額")
if(POLVENKA_SCREENSHOTS_URL)
    set(POLVENKA_SCREENSHOTS_XML "<screenshots>")
    foreach(shot caption caption_ja IN ZIP_LISTS
            polvenka_screenshots polvenka_captions polvenka_captions_ja)
        if(shot STREQUAL "loan")
            string(APPEND POLVENKA_SCREENSHOTS_XML "\n    <screenshot type=\"default\">")
        else()
            string(APPEND POLVENKA_SCREENSHOTS_XML "\n    <screenshot>")
        endif()
        string(APPEND POLVENKA_SCREENSHOTS_XML
               "\n      <caption>${caption}</caption>"
               "\n      <caption xml:lang=\"ja\">${caption_ja}</caption>"
               "\n      <image type=\"source\">${POLVENKA_SCREENSHOTS_URL}${shot}.png</image>"
               "\n    </screenshot>")
    endforeach()
    string(APPEND POLVENKA_SCREENSHOTS_XML "\n  </screenshots>")
else()
    set(POLVENKA_SCREENSHOTS_XML "<!-- not hosted yet -->")
endif()

set(generated ${CMAKE_CURRENT_BINARY_DIR}/share)
configure_file(resources/${POLVENKA_APP_ID}.desktop.in
               ${generated}/${POLVENKA_APP_ID}.desktop @ONLY)
configure_file(resources/${POLVENKA_APP_ID}.metainfo.xml.in
               ${generated}/${POLVENKA_APP_ID}.metainfo.xml @ONLY)
# The plan file's type, for file managers: shared-mime-info reads the packages folder.
configure_file(resources/${POLVENKA_APP_ID}.mime.xml.in ${generated}/mime/${POLVENKA_APP_ID}.xml @ONLY)
configure_file(doc/copyright.in ${generated}/doc/copyright @ONLY)
configure_file(doc/polvenka.1.in ${generated}/man/man1/polvenka.1 @ONLY)
configure_file(doc/polvenka.ja.1.in ${generated}/man/ja/man1/polvenka.1 @ONLY)
configure_file(doc/changelog ${generated}/doc/changelog COPYONLY)

# Compressed without name or time stamp, so that the same sources give the same package.
set(polvenka_gzipped)
foreach(file doc/changelog man/man1/polvenka.1 man/ja/man1/polvenka.1)
    add_custom_command(OUTPUT ${generated}/${file}.gz
                       COMMAND gzip -9nkf ${generated}/${file}
                       DEPENDS ${generated}/${file}
                       COMMENT "Compressing ${file}" VERBATIM)
    list(APPEND polvenka_gzipped ${generated}/${file}.gz)
endforeach()

# The desktop's icons, every size rendered from the one drawing. The window itself and the About
# window keep the 32 x 32, 256-colour picture built into the program.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(polvenka_icon_sizes 16 24 32 48 64 128 256)
set(polvenka_icons)
foreach(size IN LISTS polvenka_icon_sizes)
    set(icon ${generated}/icons/${size}x${size}/${POLVENKA_APP_ID}.png)
    file(MAKE_DIRECTORY ${generated}/icons/${size}x${size})
    add_custom_command(OUTPUT ${icon}
                       COMMAND ${RSVG_CONVERT} -w ${size} -h ${size}
                               -o ${icon} ${CMAKE_CURRENT_SOURCE_DIR}/resources/icon.svg
                       DEPENDS resources/icon.svg
                       COMMENT "Rendering the ${size}x${size} icon" VERBATIM)
    list(APPEND polvenka_icons ${icon})
endforeach()

# The screenshots: the real window drawn on the offscreen platform, with the Japanese fonts, at
# twice its size (976 x 704 pixels), sharp where software centres show them large.
add_executable(polvenka_screenshots app/screenshots.cpp)
target_link_libraries(polvenka_screenshots PRIVATE polvenka_ui)
list(TRANSFORM polvenka_screenshots PREPEND ${generated}/screenshots/
     OUTPUT_VARIABLE polvenka_screenshot_files)
list(TRANSFORM polvenka_screenshot_files APPEND .png)
# Qt wants a private runtime folder, which a build machine may not have.
set(polvenka_runtime ${CMAKE_CURRENT_BINARY_DIR}/screenshots-runtime)
file(MAKE_DIRECTORY ${polvenka_runtime})
file(CHMOD ${polvenka_runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
add_custom_command(OUTPUT ${polvenka_screenshot_files}
                   COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2
                           LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=${polvenka_runtime}
                           ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:polvenka_screenshots>
                           ${generated}/screenshots
                   DEPENDS polvenka_screenshots
                   COMMENT "Taking the screenshots" VERBATIM)

add_custom_target(polvenka_data ALL
                  DEPENDS ${polvenka_gzipped} ${polvenka_icons} ${polvenka_screenshot_files})

install(TARGETS polvenka RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cmake --install --strip, or the package) also drops the compiler's notes,
# as Debian's own packages do.
install(CODE "
if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/polvenka\"
                    COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(FILES ${generated}/man/man1/polvenka.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${generated}/man/ja/man1/polvenka.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
install(FILES ${generated}/${POLVENKA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${POLVENKA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${generated}/mime/${POLVENKA_APP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES resources/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${POLVENKA_APP_ID}.svg)
foreach(size IN LISTS polvenka_icon_sizes)
    install(FILES ${generated}/icons/${size}x${size}/${POLVENKA_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${polvenka_screenshot_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/polvenka/screenshots)
# Debian's places, named after the package rather than the project. The licence's full text is
# not installed: Debian keeps it in /usr/share/common-licenses, which the copyright file names.
install(FILES ${generated}/doc/copyright ${generated}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/polvenka)

# The package that the install test builds quickly from this tree says what the source package
# says: its fields are read from debian/control, the one place they are written.
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/debian/control polvenka_control)
string(REGEX REPLACE ".*\nPackage: polvenka\n" "" polvenka_binary "${polvenka_control}")
# One field of the binary package: its value, continuation lines joined by the separator.
function(polvenka_control_field field separator out)
    string(REGEX MATCH "(^|\n)${field}:([^\n]*(\n [^\n]*)*)" match "${polvenka_binary}")
    set(lines "${CMAKE_MATCH_2}")
    string(REGEX REPLACE "\n " "\n" lines "${lines}")
    string(STRIP "${lines}" lines)
    string(REPLACE "\n" "${separator}" value "${lines}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
# Depends and Recommends without the substitution variables, which dpkg-shlibdeps fills here.
function(polvenka_control_list field out)
    polvenka_control_field(${field} " " value)
    string(REGEX REPLACE "\\$\\{[^}]*\\}, *" "" value "${value}")
    string(REGEX REPLACE ", *$" "" value "${value}")
    string(REGEX REPLACE ", +" ", " value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
string(REGEX MATCH "\nMaintainer: ([^\n]*)" match "${polvenka_control}")
set(CPACK_PACKAGE_CONTACT "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nSection: ([^\n]*)" match "${polvenka_control}")
set(CPACK_DEBIAN_PACKAGE_SECTION "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nPriority: ([^\n]*)" match "${polvenka_control}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "${CMAKE_MATCH_1}")
polvenka_control_field(Description "\n" polvenka_description)
string(REGEX MATCH "^[^\n]*" CPACK_PACKAGE_DESCRIPTION_SUMMARY "${polvenka_description}")
string(FIND "${polvenka_description}" "\n" polvenka_first_line_end)
math(EXPR polvenka_first_line_end "${polvenka_first_line_end} + 1")
string(SUBSTRING "${polvenka_description}" ${polvenka_first_line_end} -1 CPACK_PACKAGE_DESCRIPTION)
polvenka_control_list(Depends CPACK_DEBIAN_PACKAGE_DEPENDS)
polvenka_control_list(Recommends CPACK_DEBIAN_PACKAGE_RECOMMENDS)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME polvenka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${POLVENKA_HOME_PAGE})
# The program without its debugging information.
set(CPACK_STRIP_FILES ON)
# The shared libraries the program links (Qt 6) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

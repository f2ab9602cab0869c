# Windows resources for an executable: the product icon, a version resource from the project's
# one version, and an application manifest (run as the invoking user, supported systems).
#
#   swz_windows_resources(TARGET "file description")

set(SWZ_PRODUCT_NAME "SWZ8K20 Configurator")
set(SWZ_COMPANY "Corvane")
set(SWZ_COPYRIGHT "Copyright (C) 2026 Corvane")

function(swz_windows_resources target description)
    set(SWZ_RC_DESCRIPTION "${description}")
    set(SWZ_RC_INTERNAL_NAME ${target})
    set(SWZ_RC_FILE_NAME ${target}.exe)
    # "1.000" becomes 1,0,0,0: the leading zeros of the minor number are not a number's.
    math(EXPR minor "${PROJECT_VERSION_MINOR}")
    set(patch 0)
    if(NOT "${PROJECT_VERSION_PATCH}" STREQUAL "")
        math(EXPR patch "${PROJECT_VERSION_PATCH}")
    endif()
    set(SWZ_RC_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${minor},${patch},0")
    set(SWZ_RC_VERSION_DOTS "${PROJECT_VERSION_MAJOR}.${minor}.${patch}.0")
    set(SWZ_RC_ICON "${PROJECT_SOURCE_DIR}/resources/icon/swz8k20.ico")
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/windows-resources)
    set(SWZ_RC_MANIFEST "${dir}/${target}.exe.manifest")
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/app.manifest.in ${SWZ_RC_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/version.rc.in ${dir}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${dir}/${target}.rc)
    # windres reads the icon and the manifest; a change to either rebuilds the resource.
    set_source_files_properties(${dir}/${target}.rc PROPERTIES
        OBJECT_DEPENDS "${SWZ_RC_ICON};${SWZ_RC_MANIFEST}")
endfunction()

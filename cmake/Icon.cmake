# The application's identity on the desktop and its icon, drawn once as SVG.
# Launcher, AppStream metadata, icon files and the windows all use this id.
set(SPINDO_APP_ID org.example.Spindo)
set(SPINDO_ICON_SVG ${PROJECT_SOURCE_DIR}/desktop/${SPINDO_APP_ID}.svg)

# The pictures are rendered at build time, so they can never drift from the
# drawing; rsvg-convert is the renderer desktops use for SVG icons themselves.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# spindo_render_icon(OUTPUT SIZE): OUTPUT becomes the icon as a SIZE by SIZE PNG.
function(spindo_render_icon output size)
    get_filename_component(folder ${output} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    add_custom_command(OUTPUT ${output}
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size}
                --output=${output} ${SPINDO_ICON_SVG}
        DEPENDS ${SPINDO_ICON_SVG}
        COMMENT "Rendering the ${size} pixel icon"
        VERBATIM)
endfunction()

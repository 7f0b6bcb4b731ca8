# spindo_layer(NAME DEPENDS ... EXCLUDE ...): a static library of every .cpp under
# the layer's folder but the EXCLUDE subfolders (programs of their own), included
# by the layer's parent folder ("core/Settings.h").
function(spindo_layer name)
    cmake_parse_arguments(LAYER "" "" "DEPENDS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(folder IN LISTS LAYER_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${LAYER_DEPENDS})
endfunction()

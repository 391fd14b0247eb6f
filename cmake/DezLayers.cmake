# dez_layer(TARGET FOLDER): TARGET, and whatever links it, may include "FOLDER/...". Each
# folder is reached through a directory of its own that holds only a link to the folder, so
# a target sees its own layer and the layers it links, and an upward include fails to compile.
function(dez_layer target folder)
    set(dir ${CMAKE_BINARY_DIR}/layer_includes/${folder})
    set(target_dir ${PROJECT_SOURCE_DIR}/src/${folder})
    # Folders that are not libraries (apps/, resources/) stay at the top.
    if(NOT IS_DIRECTORY ${target_dir})
        set(target_dir ${PROJECT_SOURCE_DIR}/${folder})
    endif()
    set(linked "")
    if(IS_SYMLINK ${dir}/${folder})
        file(READ_SYMLINK ${dir}/${folder} linked)
    endif()
    if(NOT linked STREQUAL target_dir)
        file(MAKE_DIRECTORY ${dir})
        file(REMOVE ${dir}/${folder})
        file(CREATE_LINK ${target_dir} ${dir}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${dir})
endfunction()

# The public headers, <dez/...>, for the layers that implement them.
function(dez_public_headers target)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/include)
endfunction()

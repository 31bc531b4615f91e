cmake_minimum_required(VERSION 3.25)
# Fails when a source file includes a project header of a folder its own
# folder may not use, so that a dependency that runs the wrong way does not
# build. The folders of documents/ are checked one by one: a file straight
# in documents/ belongs to none of them and may neither include nor be
# included. Run with -DSOURCE_DIR=... -DSTAMP=...
set(allowed_notation notation)
set(allowed_song song notation)
set(allowed_playback playback song notation)
set(allowed_documents/value_stream documents/value_stream notation)
set(allowed_documents/project documents/project documents/value_stream song notation)
set(allowed_documents/pdf documents/pdf song notation)
set(allowed_documents/exchange documents/exchange documents/project documents/value_stream
    playback song notation)
set(allowed_documents/share documents/share documents/exchange documents/project
    documents/value_stream playback song notation)
set(allowed_documents/book documents/book documents/pdf documents/project documents/value_stream
    song notation)
set(allowed_grid grid song notation)

# The folder a path (relative to the source root) belongs to: its first
# component, or for documents/ its first two.
function(checked_folder path result)
    if(path MATCHES "^documents/([a-z_0-9]+)/")
        set(${result} "documents/${CMAKE_MATCH_1}" PARENT_SCOPE)
    elseif(path MATCHES "^([a-z_0-9]+)/")
        set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${result} "" PARENT_SCOPE)
    endif()
endfunction()

set(faults "")
foreach(folder notation song playback documents grid)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source ${sources})
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
        checked_folder("${name}" own)
        file(STRINGS "${source}" includes REGEX "^#include \"[a-z_0-9]+/")
        foreach(line ${includes})
            string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
            checked_folder("${header}" used)
            if(NOT used IN_LIST allowed_${own})
                string(APPEND faults "\n  ${name}: ${line} (${own}/ may use: ${allowed_${own}})")
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "Includes against the direction of the dependencies:${faults}")
endif()
file(TOUCH "${STAMP}")

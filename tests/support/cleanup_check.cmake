# Whether a test program's code puts every test seam back after each test:
# its cleanup() calls TestSupport::resetSeams() as a statement of the body
# itself, which runs whatever else the body does. Comments and string and
# character literals are set aside first, and the body is followed brace by
# brace, so that a call in a comment, in a nested block, in a lambda or
# after an `if` does not count, and a nested block before the call is no
# obstacle.
function(kalvenor_cleanup_resets_seams text result)
    set(ws "[ \t\r\n]*")
    # Each literal or comment from where it starts: a "//" in a string is no comment.
    string(REGEX REPLACE
        "\"([^\"\\\\\n]|\\\\.)*\"|'([^'\\\\\n]|\\\\.)*'|//[^\n]*|/\\*([^*]|\\*+[^*/])*\\*+/"
        " " code "${text}")
    # CMake's lists split at semicolons: the statements end in @ here.
    string(REPLACE ";" "@" code "${code}")
    set(${result} FALSE PARENT_SCOPE)
    string(REGEX MATCH "void${ws}([A-Za-z_][A-Za-z_0-9]*${ws}::${ws})?cleanup${ws}\\(${ws}\\)[^{@]*{" head "${code}")
    if(NOT head)
        return()
    endif()
    string(FIND "${code}" "${head}" at)
    string(LENGTH "${head}" length)
    math(EXPR at "${at} + ${length} - 1")
    string(SUBSTRING "${code}" ${at} -1 body)
    # The braces, and each call that stands as a statement of its own: right
    # after a brace or the end of another statement, ended by its own.
    set(call "TestSupport${ws}::${ws}resetSeams${ws}\\(${ws}\\)${ws}@")
    string(REGEX MATCHALL "[{}@]${ws}${call}|[{}]" tokens "${body}")
    set(depth 0)
    foreach(token IN LISTS tokens)
        string(SUBSTRING "${token}" 0 1 first)
        if(first STREQUAL "{")
            math(EXPR depth "${depth} + 1")
        elseif(first STREQUAL "}")
            math(EXPR depth "${depth} - 1")
            if(depth EQUAL 0)
                return()
            endif()
        endif()
        string(LENGTH "${token}" length)
        if(length GREATER 1 AND depth EQUAL 1)
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

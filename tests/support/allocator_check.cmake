# Which programs define operator new themselves: only those named in
# OWN_ALLOCATOR may. cmake -DNM=nm -DOWN_ALLOCATOR=a;b -DPROGRAMS=path|path
# -P this file.
string(REPLACE "|" ";" programs "${PROGRAMS}")
set(wrong "")
foreach(program IN LISTS programs)
    execute_process(COMMAND ${NM} --defined-only ${program} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${NM} cannot read ${program}")
    endif()
    get_filename_component(name ${program} NAME)
    # _Znwm: operator new(unsigned long).
    string(REGEX MATCH "[0-9a-f]+ [TW] _Znwm\n" own "${symbols}")
    list(FIND OWN_ALLOCATOR ${name} allowed)
    if(own AND allowed EQUAL -1)
        string(APPEND wrong "${name} defines operator new, which hides new/delete mismatches from AddressSanitizer\n")
    elseif(NOT own AND NOT allowed EQUAL -1)
        string(APPEND wrong "${name} no longer defines operator new: its allocation fault cannot act\n")
    endif()
endforeach()
if(wrong)
    message(FATAL_ERROR "${wrong}")
endif()

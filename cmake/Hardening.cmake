# Stack clash protection and control-flow protection, each where the compiler offers it: GCC and clang
# offer control-flow protection for x86 only.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

function(tarnwick_add_stack_clash_and_control_flow_protection)
    cmake_parse_arguments(PARSE_ARGV 0 arg "MARK_CONTROL_FLOW_PROTECTION" "" "")
    # Windows probes each page of a large stack frame already (__chkstk), and MinGW's GCC 12 stops with an
    # internal error on exception-unwinding code (seh_emit_stackalloc) when asked for the protection too.
    check_cxx_compiler_flag(-fstack-clash-protection TARNWICK_HAS_STACK_CLASH_PROTECTION)
    if(TARNWICK_HAS_STACK_CLASH_PROTECTION AND NOT WIN32)
        add_compile_options(-fstack-clash-protection)
    endif()
    check_cxx_compiler_flag(-fcf-protection TARNWICK_HAS_CF_PROTECTION)
    if(NOT TARNWICK_HAS_CF_PROTECTION)
        return()
    endif()
    add_compile_options(-fcf-protection)
    if(NOT arg_MARK_CONTROL_FLOW_PROTECTION)
        return()
    endif()
    # The linker marks a program as built for indirect branch tracking and shadow stacks only when every
    # object in it is marked. Debian 12's C library start files (crt1.o, crti.o, crtn.o) carry no mark:
    # their few instructions keep calls and returns paired, as shadow stacks need, and lack only the
    # landing pads of indirect branch tracking, which Linux does not enforce in user space. So the linker
    # marks the program itself; with a C library built for the protection, the mark would come anyway.
    check_linker_flag(CXX "LINKER:-z,ibt" TARNWICK_LINKER_MARKS_IBT)
    check_linker_flag(CXX "LINKER:-z,shstk" TARNWICK_LINKER_MARKS_SHSTK)
    if(TARNWICK_LINKER_MARKS_IBT AND TARNWICK_LINKER_MARKS_SHSTK)
        add_link_options(LINKER:-z,ibt LINKER:-z,shstk)
    endif()
endfunction()

# The program folder laid out by the setup tool (the target kalvenor-setup):
# at every build, whatever it misses (the store only where there is none,
# the manual where there is none), never touching what is there, so that a
# store deleted to go back to the first-access password is back with the
# next build and no build undoes a password change; and the manual made anew
# whenever the tool, which holds the help texts, changes. The store is no
# output of the build: no clean removes it.
function(kalvenor_program_folder folder)
    add_custom_command(OUTPUT ${folder}/Guida.pdf
        COMMAND kalvenor-setup --manuale ${folder}
        DEPENDS kalvenor-setup
        COMMENT "Making the manual of the program folder")
    add_custom_target(program_folder ALL
        COMMAND kalvenor-setup ${folder}
        DEPENDS ${folder}/Guida.pdf
        COMMENT "Laying out what the program folder misses")
endfunction()

# The main menu of a fresh sample game, shot headless: cmake -DSAMPLE=... -DHUBLAN=... -DOUT=DIR -P this.
file(REMOVE_RECURSE ${OUT}/game)
execute_process(COMMAND ${SAMPLE} ${OUT}/game RESULT_VARIABLE made OUTPUT_QUIET)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make the sample game for the screenshot")
endif()
file(WRITE ${OUT}/game/shot.script "shot ${OUT}/main-menu.png\n")
# hublan then waits for a person and ends as a used-up script does; the picture is what counts.
execute_process(COMMAND ${HUBLAN} --headless --script shot.script WORKING_DIRECTORY ${OUT}/game OUTPUT_QUIET ERROR_QUIET)
file(REMOVE_RECURSE ${OUT}/game)
if(NOT EXISTS ${OUT}/main-menu.png)
  message(FATAL_ERROR "the main menu's screenshot was not taken")
endif()

# The command's English catalogue is complete: every text the command's code
# marks (Tr, TrFormat, N_) has its msgid in po/en.po, and none is left
# untranslated or fuzzy (the command would print it in Russian).
#   cmake -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch folder> -P check_catalogue.cmake
foreach(tool msgfmt xgettext msgcmp)
  find_program(${tool}_EXE ${tool} REQUIRED)
endforeach()
set(po "${SOURCE_DIR}/po/en.po")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND "${msgfmt_EXE}" --check --statistics -o "${WORK_DIR}/en.mo" "${po}"
                RESULT_VARIABLE rc ERROR_VARIABLE stats)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msgfmt refuses ${po}:\n${stats}")
endif()
if(stats MATCHES "untranslated|fuzzy")
  message(FATAL_ERROR "${po} is not fully translated: ${stats}")
endif()

file(GLOB sources "${SOURCE_DIR}/cli/*.cpp")
# Without a header xgettext would write the texts as ASCII and lose them.
execute_process(COMMAND "${xgettext_EXE}" --from-code=UTF-8 --language=C++ --keyword=Tr
                        --keyword=TrFormat:1 --keyword=N_ --no-location -o "${WORK_DIR}/cli.pot"
                        ${sources}
                RESULT_VARIABLE rc ERROR_VARIABLE xgettextErrors)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "xgettext failed:\n${xgettextErrors}")
endif()
# Texts of the engine that only the command translates are in the .po
# without being marked in cli/: msgcmp only warns of them.
execute_process(COMMAND "${msgcmp_EXE}" "${po}" "${WORK_DIR}/cli.pot"
                RESULT_VARIABLE rc ERROR_VARIABLE missing)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "texts of cli/ without a translation in ${po}:\n${missing}")
endif()

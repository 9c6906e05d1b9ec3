# The game database and the save template, built from the SQL scripts in sample/database/: first the
# schema, then every rows file of that database (gamedata_*.sql, savedata_*.sql) in name order. The
# scrambled forms (gd.dat, sd.dat) that the GameDataCrypt and SaveDataCrypt settings choose are made
# from them by the packing tool.
set(QUELMAR_DATABASE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/database)

function(quelmar_database name output scrambled)
  file(GLOB rows CONFIGURE_DEPENDS ${QUELMAR_DATABASE_DIR}/${name}_*.sql)
  list(REMOVE_ITEM rows ${QUELMAR_DATABASE_DIR}/${name}_schema.sql)
  list(SORT rows)
  set(scripts ${QUELMAR_DATABASE_DIR}/${name}_schema.sql ${rows})
  add_custom_command(
    OUTPUT ${output}
    COMMAND qmdb ${output} ${scripts}
    DEPENDS qmdb ${scripts}
    COMMENT "Building ${output}"
    VERBATIM)
  add_custom_command(
    OUTPUT ${scrambled}
    COMMAND qmpack scramble ${output} ${scrambled}
    DEPENDS qmpack ${output}
    COMMENT "Scrambling ${output}"
    VERBATIM)
endfunction()

quelmar_database(gamedata ${QUELMAR_MODULE_DIR}/gamedata.qmed ${QUELMAR_MODULE_DIR}/gd.dat)
quelmar_database(savedata ${QUELMAR_MODULE_DIR}/savedata.qmed ${QUELMAR_MODULE_DIR}/sd.dat)
add_custom_target(sample_databases DEPENDS
  ${QUELMAR_MODULE_DIR}/gamedata.qmed ${QUELMAR_MODULE_DIR}/savedata.qmed
  ${QUELMAR_MODULE_DIR}/gd.dat ${QUELMAR_MODULE_DIR}/sd.dat)
add_dependencies(sample_game sample_databases)

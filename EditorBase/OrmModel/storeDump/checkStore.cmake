cmake_minimum_required(VERSION 3.16)
# Reads the dumped store with the sqlite3 tool and compares it with the tables' expectations.
set(db ${WORK_DIR}/store.db)
execute_process(COMMAND ${STORE_DUMP} ${db} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${STORE_DUMP} failed: ${err}")
endif()

function(expect sql expected)
  execute_process(COMMAND sqlite3 -batch ${db} "${sql}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  string(STRIP "${out}" out)
  string(REPLACE "\n" ";" out "${out}")
  if(NOT status EQUAL 0 OR NOT out STREQUAL "${expected}")
    message(FATAL_ERROR "${sql}\n  expected: ${expected}\n  got:      ${out} ${err}")
  endif()
endfunction()

set(tables "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
expect("SELECT count(*) FROM (${tables})" "43")
expect("SELECT count(*) FROM (${tables}) t, pragma_table_info(t.name)" "482")
expect("SELECT count(*) FROM (${tables}) t, pragma_foreign_key_list(t.name)" "111")
expect("SELECT on_delete, count(*) FROM (${tables}) t, pragma_foreign_key_list(t.name) GROUP BY on_delete ORDER BY on_delete"
       "CASCADE|82;NO ACTION|8;SET NULL|21")
expect("SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE '%DEFERRABLE INITIALLY DEFERRED%' ORDER BY name"
       "Attribute;Region")
expect("SELECT group_concat(name, ',') FROM pragma_table_info('Project')"
       "id,name,description,innerEntityCounter,fullFileName,visSizeX,visSizeY,visSizeX2,visSizeY2,uid,uuid,isClosed,tmpDirtyFlag,tmpModifiedFlag,projectCfg_id,attribute_id")
expect("SELECT \"from\", \"table\", on_delete FROM pragma_foreign_key_list('Entity') ORDER BY \"from\""
       "attribute_id|Attribute|SET NULL;module_id|Module|CASCADE;ownerProject_id|Project|CASCADE;region_id|Region|CASCADE")
expect("SELECT name, \"notnull\" FROM pragma_table_info('UndoRedoState')" "projectId|1;transactionId|1")
expect("PRAGMA integrity_check" "ok")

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

# Columns of every table.
expect("SELECT t.name || '|' || count(*) FROM (${tables}) t, pragma_table_info(t.name) GROUP BY t.name ORDER BY t.name"
       "ApplicationSetting|4;Association|23;AssociationCollection|23;AssociationField|8;AssociationPolymorph|12;\
Attribute|7;AttributeType|14;Collection|22;CollectionEntity|15;Comment|18;ContainerType|3;DataType|3;DeletedObject|3;\
Embedded|21;EmbeddedCollection|21;Entity|22;ExtensionFramework|3;ExternalImporter|4;Field|21;ImportExportFormat|5;\
Index|10;IndexField|9;InheritanceChild|20;InheritanceParent|11;InheritanceType|4;ManyToManyAssociation|12;\
ManyToManyAssociationEntity|17;ManyToManyAssociationField|8;Module|23;MvcFramework|5;MvcWithOrm|3;\
NewProjectImporter|5;OrmAndExtension|3;OrmFramework|7;Project|16;ProjectCfg|8;Region|20;ScriptFile|4;ScriptHook|4;\
Template|8;UndoRedoAction|8;UndoRedoState|2;UniversalObject|23")

# The project model's 88 keys.
set(projectModel "'Project','Module','Entity','Field','Association','AssociationCollection','Embedded',\
'EmbeddedCollection','AssociationField','Index','IndexField','ManyToManyAssociation','ManyToManyAssociationField',\
'InheritanceParent','InheritanceChild','ManyToManyAssociationEntity','Region','Comment','UniversalObject','Collection',\
'CollectionEntity','AssociationPolymorph'")
expect("SELECT on_delete, count(*) FROM (${tables}) t, pragma_foreign_key_list(t.name) WHERE t.name IN (${projectModel}) \
GROUP BY on_delete ORDER BY on_delete" "CASCADE|59;NO ACTION|8;SET NULL|21")

# Exactly two deferred keys in the whole store.
expect("SELECT sum((length(sql) - length(replace(sql, 'DEFERRABLE INITIALLY DEFERRED', ''))) / 29) FROM sqlite_master" "2")

# Every key column has its own index, named after table and column.
expect("SELECT count(*) FROM (${tables}) t, pragma_foreign_key_list(t.name) f WHERE NOT EXISTS (SELECT 1 FROM \
pragma_index_list(t.name) l WHERE l.name = t.name || '_' || f.\"from\" AND (SELECT group_concat(name) FROM \
pragma_index_info(l.name)) = f.\"from\")" "0")
expect("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'AssociationPolymorph' AND name LIKE 'IX\\_%' \
ESCAPE '\\'" "0")
foreach(index IX_ManyToManyAssociation_ManyToManyEntity|0|manyToManyEntity_id:BINARY
              IX_ManyToManyAssociation_OwnerEntity|0|ownerEntity_id:BINARY
              IX_ManyToManyAssociation_OwnerInverseManyEntity|1|ownerEntity_id:BINARY,inverseEntity_id:BINARY,manyToManyEntity_id:BINARY
              IX_Entity_LocalNameAndProject|0|localName:NOCASE,ownerProject_id:BINARY)
  string(REGEX REPLACE "\\|.*" "" name "${index}")
  string(REPLACE "," ";" expected "${index}")
  expect("SELECT l.name || '|' || l.\"unique\" || '|' || (SELECT group_concat(x.name || ':' || x.coll, ',') FROM \
(SELECT name, coll FROM pragma_index_xinfo(l.name) WHERE key = 1 ORDER BY seqno) x) FROM sqlite_master m, \
pragma_index_list(m.tbl_name) l WHERE m.name = '${name}' AND l.name = m.name" "${index}")
endforeach()

# Full expectations of some tables: columns, keys, named indexes and the generated key.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/expectedTables.txt lines)
set(table "")
set(checked 0)
function(check_table table expected)
  set(m "(SELECT sql || char(10) AS s FROM sqlite_master WHERE type = 'table' AND name = '${table}')")
  set(columns "SELECT 'column ' || cid || '|' || name || '|' || type || '|' || nn || '|' || dflt || '|' || pk || '|' || \
CASE WHEN at = 0 THEN '?' WHEN substr(r, 1, instr(r, char(10))) LIKE '%COLLATE NOCASE%' THEN 'NOCASE' ELSE 'BINARY' END \
FROM (SELECT c.cid, c.name, lower(c.type) AS type, c.\"notnull\" AS nn, ifnull(c.dflt_value, '') AS dflt, c.pk, \
instr(m.s, char(10) || '  [' || c.name || '] ') AS at, substr(m.s, instr(m.s, char(10) || '  [' || c.name || '] ') + 1) AS r \
FROM pragma_table_info('${table}') c, ${m} m) ORDER BY cid")
  set(keys "SELECT 'key ' || f_from || '|' || f_table || '|' || f_to || '|' || on_delete || '|' || \
(substr(r, 1, instr(r, char(10))) LIKE '%DEFERRABLE INITIALLY DEFERRED%') FROM (SELECT f.\"from\" AS f_from, \
f.\"table\" AS f_table, f.\"to\" AS f_to, f.on_delete, c.cid, substr(m.s, instr(m.s, 'FOREIGN KEY ([' || f.\"from\" || '])')) AS r \
FROM pragma_foreign_key_list('${table}') f JOIN pragma_table_info('${table}') c ON c.name = f.\"from\", ${m} m) ORDER BY cid")
  set(indexes "SELECT 'index ' || l.name || '|' || l.\"unique\" || '|' || (SELECT group_concat(x.name || ':' || x.coll, ',') \
FROM (SELECT name, coll FROM pragma_index_xinfo(l.name) WHERE key = 1 ORDER BY seqno) x) FROM pragma_index_list('${table}') l \
WHERE l.name LIKE 'IX\\_%' ESCAPE '\\' ORDER BY l.name")
  set(generated "SELECT 'autoincrement ' || (sql LIKE '%AUTOINCREMENT%') FROM sqlite_master WHERE type = 'table' AND name = '${table}'")
  set(got "")
  foreach(sql columns keys indexes generated)
    execute_process(COMMAND sqlite3 -batch ${db} "${${sql}}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${table}: ${err}")
    endif()
    string(STRIP "${out}" out)
    if(NOT out STREQUAL "")
      string(REPLACE "\n" ";" out "${out}")
      list(APPEND got ${out})
    endif()
  endforeach()
  if(NOT got STREQUAL expected)
    string(REPLACE ";" "\n  " e "${expected}")
    string(REPLACE ";" "\n  " g "${got}")
    message(FATAL_ERROR "table ${table}\n expected:\n  ${e}\n got:\n  ${g}")
  endif()
endfunction()
foreach(line IN LISTS lines)
  if(line MATCHES "^#")
    continue()
  elseif(line MATCHES "^\\[(.+)\\]$")
    if(table)
      check_table(${table} "${expected}")
      math(EXPR checked "${checked} + 1")
    endif()
    set(table ${CMAKE_MATCH_1})
    set(expected "")
  else()
    list(APPEND expected "${line}")
  endif()
endforeach()
check_table(${table} "${expected}")
math(EXPR checked "${checked} + 1")
if(NOT checked EQUAL 11)
  message(FATAL_ERROR "expected 11 tables in expectedTables.txt, found ${checked}")
endif()

# With foreign keys on (on this connection only): deleting configuration and attribute rows
# clears the links of the model rows and deletes none of them.
set(fk ${WORK_DIR}/store-fk.db)
file(REMOVE ${fk})
file(COPY_FILE ${db} ${fk})
file(WRITE ${WORK_DIR}/store-fk.sql "PRAGMA foreign_keys = ON;
INSERT INTO OrmFramework (id, name) VALUES (1, 'Doctrine2');
INSERT INTO MvcFramework (id, name) VALUES (1, 'Without MVC');
INSERT INTO ProjectCfg (id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1);
INSERT INTO ImportExportFormat (id, name, caption, projectCfg_id) VALUES (1, 'f', 'f', 1);
INSERT INTO InheritanceType (id, name, projectCfg_id) VALUES (1, 't', 1);
INSERT INTO Project (id, uid, uuid, projectCfg_id) VALUES (1, 1, 'p', 1);
INSERT INTO AttributeType (id, section, class, name, ownerProjectCfg_id) VALUES (1, 's', 'c', 'n', 1);
INSERT INTO Attribute (id, attributeType_id, ownerProject_id) VALUES (1, 1, 1), (2, 1, 1), (3, 1, 1);
UPDATE Project SET attribute_id = 3;
INSERT INTO Module (id, localName, name, uid, uuid, project_id, ownerProject_id, attribute_id, importExportFormat_id)
  VALUES (1, 'm', 'm', 2, 'm', 1, 1, 2, 1);
INSERT INTO Entity (id, localName, name, uid, uuid, module_id, ownerProject_id, attribute_id)
  VALUES (1, 'e', 'e', 3, 'e', 1, 1, 1);
INSERT INTO InheritanceParent (id, uid, uuid, baseEntity_id, ownerProject_id, inheritanceType_id) VALUES (1, 4, 'i', 1, 1, 1);
DELETE FROM Attribute WHERE id = 1;
SELECT 'entity', id, attribute_id IS NULL FROM Entity;
DELETE FROM ImportExportFormat;
SELECT 'module', id, importExportFormat_id IS NULL, attribute_id FROM Module;
DELETE FROM InheritanceType;
SELECT 'inheritance', id, inheritanceType_id IS NULL FROM InheritanceParent;
DELETE FROM AttributeType;
SELECT 'rows', (SELECT count(*) FROM Attribute), (SELECT count(*) FROM Module), (SELECT attribute_id IS NULL FROM Module),
  (SELECT count(*) FROM Project), (SELECT attribute_id IS NULL FROM Project), (SELECT count(*) FROM Entity),
  (SELECT count(*) FROM InheritanceParent);
PRAGMA foreign_key_check;
")
execute_process(COMMAND sqlite3 -batch -bail ${fk} INPUT_FILE ${WORK_DIR}/store-fk.sql OUTPUT_VARIABLE out
                ERROR_VARIABLE err RESULT_VARIABLE status)
string(STRIP "${out}" out)
string(REPLACE "\n" ";" out "${out}")
set(expected "entity|1|1;module|1|1|2;inheritance|1|1;rows|0|1|1|1|1|1|1")
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "deletes with foreign keys on\n  expected: ${expected}\n  got:      ${out} ${err}")
endif()

cmake_minimum_required(VERSION 3.16)
# Demangles every key text with c++filt -t: each names its class, no two alike.
execute_process(COMMAND ${KEY_DUMP} OUTPUT_VARIABLE keys RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${KEY_DUMP} failed: ${status}")
endif()
execute_process(COMMAND c++filt -t INPUT_FILE /dev/null OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "c++filt is missing")
endif()
file(WRITE ${WORK_DIR}/keys.txt "${keys}")
execute_process(COMMAND c++filt -t INPUT_FILE ${WORK_DIR}/keys.txt OUTPUT_VARIABLE names RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "c++filt -t failed on ${WORK_DIR}/keys.txt")
endif()
string(STRIP "${names}" names)
string(REPLACE "\n" ";" names "${names}")
list(LENGTH names count)
if(NOT count EQUAL 877)
  message(FATAL_ERROR "expected 877 keys, found ${count}")
endif()
set(unique ${names})
list(REMOVE_DUPLICATES unique)
list(LENGTH unique distinct)
if(NOT distinct EQUAL 877)
  message(FATAL_ERROR "keys repeat: ${distinct} distinct of ${count}")
endif()
foreach(name ${names})
  if(NOT name MATCHES "^OrmModel::[A-Za-z]+(::[A-Za-z0-9]+)*$")
    message(FATAL_ERROR "key does not demangle to a class name: ${name}")
  endif()
endforeach()
foreach(sample
    "OrmModel::ProjectModel::Project::Id"
    "OrmModel::ProjectModel"
    "OrmModel::ProjectModel::AssociationCollection"
    "OrmModel::ProjectModel::AssociationCollection::ToCollectionId"
    "OrmModel::ProjectModel::AssociationCollection::OwnerAssociations::ToCollection"
    "OrmModel::ProjectModel::AssociationCollection::Associations::AssociationPolymorph"
    "OrmModel::ProjectModel::ManyToManyAssociationField::Indexes::ManyToManyEntityAndFromFieldAndToField"
    "OrmModel::ApplicationConfiguration::OrmFramework::Id"
    "OrmModel::ProjectModel::Entity::Associations::ManyToManyAssociationsOwner"
    "OrmModel::ProjectModel::Entity::OwnerAssociations::Module"
    "OrmModel::ProjectModel::ManyToManyAssociation::Indexes::OwnerInverseManyEntity"
    "OrmModel::ProjectConfiguration::ProjectCfg::Associations::OwnerProject"
    "OrmModel::OrmAttribute::Attribute"
    "OrmModel::ProjectModelInternals")
  if(NOT sample IN_LIST names)
    message(FATAL_ERROR "missing key of ${sample}")
  endif()
endforeach()

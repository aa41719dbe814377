# The layer of every module folder. A module links only modules of its own layer or a lower
# one; configuring fails on any other link, naming both targets (vk_check_layers, called at
# the end of the top CMakeLists.txt). The layers are the subsystem numbers of the design:
#   1 strings  2 core runtime and logging  3 concurrency  4 files, packing, settings
#   5 XML, JSON, YAML  6 object graph, dependency injection  7 datapacks, controllers
#   8 unit tasks  9 diagram engine  10 ERD and rendering  11 database connections  12 ORM core
#   13 VQL and code generator  14-19 project model  20-21 configurations  22 ORM attributes
#   23-27 model logic, loading, saving, diagram from model  28-29 services, script host
#   30-31 source parsers  32-33 remote services and their clients  36 extension conversion
#   37-38 property browser, datapack views  39 the application frame (it runs the commands
#   of every subsystem, so it sits above them all)
#
# A folder takes the entry of its own path or of its nearest listed parent folder; a target
# can name its own with vk_library(... LAYER n). A module of a folder listed nowhere gets a
# warning and no check: add its folder here. A link that must run against the order is
# listed in VK_LAYER_LINKS_ALLOWED with its reason (docs/decisions.md).
set(VK_LAYER_TABLE
  # 1: the string kernel checks and raises, so the check and the exception type stand with it
  vkCore/vkString 1
  vkCore/vkTranslation 1
  # The code-to-translation rewriter reads and writes translation files as XML documents.
  vkCore/vkTranslation/replaceCodeByTranslation 5
  # The format-string migration checker reports on the channels and writes a batch file.
  vkCore/vkString/SmartString/Extensions/FormatMigration 4
  vkCore/vkDebug 1
  vkCore/vkExceptions 1
  # The tri-state boolean and the keep-alive deleter, which the exception handlers use.
  vkCore/vkCommon 1
  # 2
  vkCore/vkBoost 2
  vkCore/vkApplication 2
  vkCore/vkMessageCenter 2
  vkCore/vkLogger 2
  vkCore/vkMessageBroker 2
  vkCore/vkSystem 2
  vkCore/vkTime 2
  vkCore/vkDebug/debugHelper 2
  # The nested time profiler writes its tree as JSON.
  vkCore/vkTime/TimeProfiler 5
  # 3
  vkCore/vkParalelExecution 3
  # 4
  vkCore/vkFileSystem 4
  vkCore/vkSerialization 4
  vkCore/vkSettings 4
  vkLibraries/vkGfs 4
  vkLibraries/vkCryptopp 4
  vkLibraries/vkCompression 4
  vkQt/vkQtCore 4
  # 5
  vkCore/vkXmlManipulator 5
  vkCore/vkFileSystemXml 5
  vkCore/vkJsonManipulator 5
  vkCore/vkModernJson 5
  vkCore/vkYamlManipulator 5
  # CSV documents are datapacks.
  vkCore/vkCsvManipulator 7
  vkLibraries/vkMarkdown 5
  # 6, 7
  vkCore/vkDataStructures 6
  vkCore/vkDependencyInjection 6
  vkCore/vkDataStructures/datapack 7
  vkCore/vkControllers 7
  vkCore/vkControllersV1 7
  # The Qt worker-thread executor carries the controllers' validation results back to its caller.
  vkQt/vkQtThreads 7
  # 8 to 13
  vkCore/vkUnitTask 8
  Diagram/Core 9
  Diagram/CoreManagers 9
  Diagram/ERD 10
  Diagram/Extension 10
  vkLibraries/vkDatabase 11
  vkLibraries/vkDatabaseStandIn 11
  vkLibraries/vkOrm 12
  vkLibraries/vkOrmFacade 12
  # The ORM core builds its queries from the VQL nodes and the generator: they stand below it.
  vkLibraries/vkOrm/vql 12
  vkLibraries/vkCodeGenerator 12
  # 14 to 29
  EditorBase 19
  EditorOrm 19
  Logic/ormAttributes 22
  Logic/modelLogic 23
  # The script host's engine objects stand below the project session, which registers them.
  vkQt/vkQtScript 23
  Logic/xsltProc 23
  Logic/xsltStandIn 23
  Logic/projectCfgSettingsStorage 23
  Logic/projectSession 24
  Logic/xmlSerialization 24
  # The migration logic reads project files through the preloader, and the saver copies and
  # exports module logs: it stands between the two.
  Logic/migrations 24
  Logic/xmlSerialization/projectSaver 24
  Logic/diagramLogic 27
  Diagram/AreaArranger 27
  Services/ModelObjects 28
  Services/ProjectSession 29
  # 30 to 38
  vkLibraries/vkProgramParser2 30
  vkLibraries/vkCurlNetworkHelper 32
  vkLibraries/vkRemoteService 32
  vkQt/vkQtNetwork 33
  vkOrvane 33
  vkQt/propertyBrowser 37
  vkQt/vkQtModelView 38
  vkQt/vkQtModelView4 38
  vkQt/vkQtPropertyEditor 38
  vkQt/vkQtAutomation 38
  # 39: the application frame, its controllers and plug-ins
  vkApplication 39
  Controllers 39
  vkPlugins 39
  Logic/configurationVantor 39
)

# <target> <linked target>: links against the order, each on purpose.
set(VK_LAYER_LINKS_ALLOWED
  # The message channels take locks and write JSON; the broker runs on the thread pool.
  vkMessageCenter vkSynchronization
  vkMessageCenter vkJsonBuilder
  vkMessageBroker vkParalelExecution
  vkMessageBroker vkSynchronization
  # Regular expressions and translations report through the message channels.
  vkStringRegex vkMessageCenter
  vkTranslation vkMessageCenter
  # The log file, the system helpers and the application paths are files.
  vkLogger vkFileSystem
  vkSystem vkFileSystem
  vkCoreApplication vkFileSystem
  # The heap memory manager guards its free lists with a lock.
  vkSystem vkSynchronization
  # Settings are stored in XML documents.
  vkSettings vkXmlManipulator
  # The text helpers that stand with the item models (joining ranges, QString to UTF-8).
  vkProgramParser2 vkQtModelView
  xmlSerialization vkQtModelView
  # The preloader registers the project files it reads with the running application's crash
  # handler (its controller collection and container).
  xmlSerialization vkApp
  # A session's engine receives the parser's script classes along with the session's own.
  projectSession vkProgramParser2QtScript
  # The repositories of the attribute tables name root attribute types by the model logic's
  # table of root type names.
  ormAttributes modelLogic
)

# vk_layer_of(<out> <folder relative to the source root>): the folder's layer, or "".
function(vk_layer_of out folder)
  set(_best "")
  set(_best_len -1)
  list(LENGTH VK_LAYER_TABLE _n)
  math(EXPR _last "${_n} - 1")
  foreach(i RANGE 0 ${_last} 2)
    math(EXPR j "${i} + 1")
    list(GET VK_LAYER_TABLE ${i} _dir)
    list(GET VK_LAYER_TABLE ${j} _layer)
    string(LENGTH "${_dir}" _len)
    if(folder STREQUAL _dir)
      set(_match TRUE)
    else()
      string(FIND "${folder}" "${_dir}/" _pos)
      if(_pos EQUAL 0)
        set(_match TRUE)
      else()
        set(_match FALSE)
      endif()
    endif()
    if(_match AND _len GREATER _best_len)
      set(_best ${_layer})
      set(_best_len ${_len})
    endif()
  endforeach()
  set(${out} "${_best}" PARENT_SCOPE)
endfunction()

# vk_set_layer(<target> [<layer>]): records the target's layer (its folder's when not given).
function(vk_set_layer target)
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 1)
    set(_layer ${ARGV1})
  else()
    vk_layer_of(_layer "${_folder}")
  endif()
  if(_layer STREQUAL "")
    message(WARNING "${target} (${_folder}) has no layer: add its folder to cmake/VkLayers.cmake; "
                    "its links are not checked")
    return()
  endif()
  if(NOT _layer MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${target} (${_folder}): layer \"${_layer}\" is not a number")
  endif()
  set_target_properties(${target} PROPERTIES VK_LAYER ${_layer} VK_FOLDER "${_folder}")
  set_property(GLOBAL APPEND PROPERTY VK_LAYERED_TARGETS ${target})
endfunction()

# vk_check_layers(): fails configuring on every link from a module to a module of a higher
# layer that VK_LAYER_LINKS_ALLOWED does not list.
function(vk_check_layers)
  get_property(_targets GLOBAL PROPERTY VK_LAYERED_TARGETS)
  set(_errors "")
  foreach(t ${_targets})
    get_target_property(_layer ${t} VK_LAYER)
    get_target_property(_folder ${t} VK_FOLDER)
    get_target_property(_links ${t} LINK_LIBRARIES)
    if(NOT _links)
      set(_links "")
    endif()
    list(REMOVE_DUPLICATES _links)
    foreach(d ${_links})
      if(NOT TARGET "${d}")
        continue()
      endif()
      get_target_property(_real ${d} ALIASED_TARGET)
      if(_real)
        set(d ${_real})
      endif()
      get_target_property(_dlayer ${d} VK_LAYER)
      if(NOT _dlayer OR NOT _dlayer GREATER _layer)
        continue()
      endif()
      set(_allowed FALSE)
      list(LENGTH VK_LAYER_LINKS_ALLOWED _n)
      if(_n GREATER 0)
        math(EXPR _last "${_n} - 1")
        foreach(i RANGE 0 ${_last} 2)
          math(EXPR j "${i} + 1")
          list(GET VK_LAYER_LINKS_ALLOWED ${i} _from)
          list(GET VK_LAYER_LINKS_ALLOWED ${j} _to)
          if(_from STREQUAL t AND _to STREQUAL d)
            set(_allowed TRUE)
          endif()
        endforeach()
      endif()
      if(NOT _allowed)
        get_target_property(_dfolder ${d} VK_FOLDER)
        string(APPEND _errors "\n  ${t} (layer ${_layer}, ${_folder}) links ${d} (layer ${_dlayer}, ${_dfolder})")
      endif()
    endforeach()
  endforeach()
  if(_errors)
    message(FATAL_ERROR "Modules link modules of a higher layer:${_errors}\n"
            "A module links only modules of its own layer or below (cmake/VkLayers.cmake).")
  endif()
endfunction()

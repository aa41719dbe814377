# The layer of every module folder. A target links, and its files include, only targets of its
# own layer or a lower one. Two checks hold it:
#   - configuring (vk_check_layers, at the end of the top CMakeLists.txt) fails on a library
#     target without a layer, on a link, PRIVATE, PUBLIC or INTERFACE, whatever generator
#     expressions wrap it, to a higher layer, and on targets of one layer that link each other
#     in a cycle;
#   - scripts/check-includes.py (the CTest "layers.includes" and scripts/extra-checks.sh) fails
#     on an include, quoted or in angle brackets, of a file whose target the including target
#     does not link, or whose target stands on a higher layer, and on a source file that no
#     target lists (unless VK_UNOWNED_FILES lists it).
# Each fault names both targets and the file (the CMakeLists.txt, or the file and line of the
# include). A pair that must run against the order is listed in VK_LAYER_LINKS_ALLOWED with its
# reason; the list holds for links and includes alike and is kept short.
#
# The layers follow the subsystem numbers of the design:
#   1 strings  2 core runtime and logging  3 concurrency  4 files, packing, settings
#   5 XML, JSON, YAML  6 object graph, dependency injection  7 datapacks, controllers
#   8 unit tasks  9 diagram engine  10 ERD and rendering  11 database connections  12 ORM core
#   13 VQL and code generator  14-19 project model  20-21 configurations  22 ORM attributes
#   23-27 model logic, loading, saving, diagram from model  28-29 services, script host
#   30-31 source parsers  32-33 remote services and their clients  36 extension conversion
#   37-38 property browser, datapack views  39 the application frame (it runs the commands
#   of every subsystem, so it sits above them all)
# A module that others of a lower subsystem stand on takes the lower layer, with a comment
# (docs/modules.md shows both numbers). Layer 0 is the wrappers of installed libraries.
#
# A folder takes the entry of its own path or of its nearest listed parent folder; a target
# can name its own with vk_library(... LAYER n). A new module: add a row for its folder (or
# move its row from VK_LAYER_PLANNED), see docs/decisions.md "Layers".
set(VK_LAYER_TABLE
  # The shared test main and precompiled header of the test programs.
  testing 1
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
  vkCore/vkSystem 2
  vkCore/vkTime 2
  vkCore/vkDebug/debugHelper 2
  # The nested time profiler writes its tree as JSON.
  vkCore/vkTime/TimeProfiler 5
  # The locks stand with the core runtime: the message channels, the logger and the heap
  # manager take them.
  vkCore/vkParalelExecution/synchronization 2
  # 3: the thread pool, and the message broker that runs on it
  vkCore/vkParalelExecution 3
  vkCore/vkMessageBroker 3
  # The file system stands with the core runtime: the log file, the system helpers and the
  # application paths are files.
  vkCore/vkFileSystem 2
  # 4
  vkCore/vkSerialization 4
  vkCore/vkSettings 4
  vkLibraries/vkGfs 4
  vkLibraries/vkCryptopp 4
  vkLibraries/vkCompression 4
  vkQt/vkQtCore 4
  # XML documents stand with the settings, which are stored in them.
  vkCore/vkXmlManipulator 4
  # 5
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
  Logic/projectCfgSettingsStorage 23
  Logic/projectSession 24
  Logic/xmlSerialization 24
  # The migration logic reads project files through the preloader, and the saver copies and
  # exports module logs: it stands between the two.
  Logic/migrations 24
  Logic/xmlSerialization/projectSaver 24
  Logic/xmlSerialization/projectConfigurator 24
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
  vkQt/vkQtAutomation 38
  vkQt/vkQtPropertyEditor 38
  # 39: the application frame, its controllers and plug-ins
  vkApplication 39
  Controllers 39
  vkPlugins 39
  Logic/configurationVantor 39
)

# The subsystem of a target whose layer was moved below it (docs/modules.md; any other target's
# subsystem is its layer).
set(VK_SUBSYSTEM_MOVED
  vkSynchronization 3
  vkMessageBroker 2
  vkFileSystem 4
  vkXmlManipulator 5
  vkJsonBuilder 5
)

# Folders that do not exist yet, with the layer their module takes when it lands: move the row
# to VK_LAYER_TABLE with the module (configuring fails on a planned row whose folder exists and
# on a table row whose folder does not).
set(VK_LAYER_PLANNED
)

# <target> <linked target>: links against the order, each on purpose.
set(VK_LAYER_LINKS_ALLOWED
  # Regular expressions and translations report through the message channels.
  vkStringRegex vkMessageCenter
  vkTranslation vkMessageCenter
  # The repositories of the attribute tables name root attribute types by the model logic's
  # table of root type names.
  ormAttributes modelLogic
)

# Source files of the tree that no target lists, each with its reason (the include check refuses
# any other).
set(VK_UNOWNED_FILES
  # The leak probe is built by the sanitizer script around the tool it loads.
  scripts/leak-probe/leakProbe.cpp
  scripts/leak-probe/leakLibrary.cpp
  # The fuzzers are built by their scripts (scripts/fuzz-*.sh) with the fuzzing compiler.
  vkLibraries/vkGfs/fuzz/gfsLoaderFuzzer.cpp
  vkLibraries/vkProgramParser2/fuzz/phpParserFuzzer.cpp
  vkLibraries/vkProgramParser2/fuzz/javaParserFuzzer.cpp
  vkLibraries/vkProgramParser2/fuzz/docBlockFuzzer.cpp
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
    message(FATAL_ERROR "${target} (${_folder}/CMakeLists.txt) has no layer: add a row for its "
                        "folder to VK_LAYER_TABLE in cmake/VkLayers.cmake (docs/decisions.md, "
                        "\"Layers\")")
  endif()
  if(NOT _layer MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${target} (${_folder}): layer \"${_layer}\" is not a number")
  endif()
  set_target_properties(${target} PROPERTIES VK_LAYER ${_layer} VK_FOLDER "${_folder}")
endfunction()

# _vk_source_files(<out> <target>): the target's source files as absolute paths, the ones a
# generator expression names left out.
function(_vk_source_files out target)
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  set(_files "")
  if(_sources)
    list(FILTER _sources EXCLUDE REGEX "^\\$<")
    foreach(f ${_sources})
      cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY "${_dir}")
      list(APPEND _files "${f}")
    endforeach()
  endif()
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

# _vk_json_strings(<out> <item>...): the items as the inside of a JSON array of strings.
function(_vk_json_strings out)
  list(JOIN ARGN "\", \"" _json)
  if(_json)
    set(_json "\"${_json}\"")
  endif()
  set(${out} "${_json}" PARENT_SCOPE)
endfunction()

# _vk_targets_below(<out> <dir>): every target defined in <dir> and its subfolders.
function(_vk_targets_below out dir)
  get_property(_found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${_subs})
    _vk_targets_below(_more ${s})
    list(APPEND _found ${_more})
  endforeach()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# _vk_direct_links(<out> <target>): the project targets <target> links, PRIVATE, PUBLIC and
# INTERFACE alike (what the linker and the compiler see), aliases resolved.
function(_vk_direct_links out target)
  get_target_property(_a ${target} LINK_LIBRARIES)
  get_target_property(_b ${target} INTERFACE_LINK_LIBRARIES)
  set(_links "")
  # Every word of the entries, generator expressions taken apart ($<BUILD_INTERFACE:x>,
  # $<$<CONFIG:Debug>:x;y>, ...): a word that names a target is a link, whatever condition
  # wraps it. "::" stays inside a name (Qt5::Core); ":", ",", ";", "$<" and ">" part words.
  string(JOIN ";" _text ${_a} ${_b})
  string(REPLACE "::" "@@" _text "${_text}")
  string(REGEX REPLACE "[$<>:,;]+" ";" _words "${_text}")
  foreach(l ${_words})
    string(REPLACE "@@" "::" l "${l}")
    if(NOT TARGET "${l}")
      continue()
    endif()
    get_target_property(_real ${l} ALIASED_TARGET)
    if(_real)
      set(l ${_real})
    endif()
    get_target_property(_imported ${l} IMPORTED)
    if(NOT _imported)
      list(APPEND _links ${l})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _links)
  set(${out} ${_links} PARENT_SCOPE)
endfunction()

# _vk_allowed_pairs(<out>): the pairs of VK_LAYER_LINKS_ALLOWED as "<target>;<linked target>"
# entries joined by ">" ("from>to"), in list order.
function(_vk_allowed_pairs out)
  set(_pairs "")
  list(LENGTH VK_LAYER_LINKS_ALLOWED _n)
  if(_n GREATER 0)
    math(EXPR _last "${_n} - 1")
    foreach(i RANGE 0 ${_last} 2)
      math(EXPR j "${i} + 1")
      list(GET VK_LAYER_LINKS_ALLOWED ${i} _from)
      list(GET VK_LAYER_LINKS_ALLOWED ${j} _to)
      list(APPEND _pairs "${_from}>${_to}")
    endforeach()
  endif()
  set(${out} "${_pairs}" PARENT_SCOPE)
endfunction()

# _vk_allowed(<out> <from> <to>): TRUE when VK_LAYER_LINKS_ALLOWED lists the pair.
function(_vk_allowed out from to)
  _vk_allowed_pairs(_pairs)
  if("${from}>${to}" IN_LIST _pairs)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# _vk_layer_cycles(<out> <targets>): a line a cycle of links between library targets of one
# layer ("a -> b -> a"), each cycle once; the links of each are in _vk_links_<target> of the
# caller. A cycle leaves no order in which the targets build on each other: one of its links
# goes, the code it serves moves down a layer, or one side is handed what it needs.
function(_vk_layer_cycles out targets)
  set(_lines "")
  set(_reported "")
  foreach(t ${targets})
    get_target_property(_type ${t} TYPE)
    if(_type STREQUAL "EXECUTABLE" OR t IN_LIST _reported)
      continue()
    endif()
    get_target_property(_layer ${t} VK_LAYER)
    # Breadth first over the links within the layer, each target's first finder kept (the path
    # is read back over targets this walk found, so finders of earlier walks are never read).
    set(_todo ${t})
    set(_seen "")
    set(_found FALSE)
    while(_todo AND NOT _found)
      list(POP_FRONT _todo _at)
      foreach(d ${_vk_links_${_at}})
        get_target_property(_dlayer ${d} VK_LAYER)
        if(NOT _dlayer STREQUAL _layer OR d IN_LIST _seen)
          continue()
        endif()
        set(_from_${d} ${_at})
        list(APPEND _seen ${d})
        if(d STREQUAL t)
          set(_found TRUE)
          break()
        endif()
        list(APPEND _todo ${d})
      endforeach()
    endwhile()
    if(NOT _found)
      continue()
    endif()
    set(_path ${t})
    set(_at ${_from_${t}})
    while(NOT _at STREQUAL t)
      list(PREPEND _path ${_at})
      list(APPEND _reported ${_at})
      set(_at ${_from_${_at}})
    endwhile()
    list(PREPEND _path ${t})
    list(JOIN _path " -> " _text)
    get_target_property(_srcdir ${t} SOURCE_DIR)
    file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${_srcdir})
    string(APPEND _lines "\n  ${_folder}/CMakeLists.txt: ${_text}: targets of layer ${_layer} link each other in a cycle")
  endforeach()
  set(${out} "${_lines}" PARENT_SCOPE)
endfunction()

# vk_check_layers(): fails configuring on a library target without a layer and on every link
# (LINK_LIBRARIES or INTERFACE_LINK_LIBRARIES) from a module to a module of a higher layer that
# VK_LAYER_LINKS_ALLOWED does not list. Writes ${PROJECT_BINARY_DIR}/vkLayers.json, the targets
# with their folders, layers, direct links and sources, which the include check reads
# (scripts/check-includes.py).
function(vk_check_layers)
  _vk_targets_below(_all ${PROJECT_SOURCE_DIR})
  set(_errors "")
  # Every row names a folder that exists; a planned one, a folder that does not yet.
  set(_rows ${VK_LAYER_TABLE} ${VK_LAYER_PLANNED})
  list(LENGTH VK_LAYER_TABLE _ntable)
  list(LENGTH _rows _n)
  math(EXPR _last "${_n} - 1")
  set(_planned_json "")
  set(_psep "")
  foreach(i RANGE 0 ${_last} 2)
    math(EXPR j "${i} + 1")
    list(GET _rows ${i} _dir)
    list(GET _rows ${j} _l)
    if(i LESS _ntable AND NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${_dir})
      string(APPEND _errors "\n  VK_LAYER_TABLE names ${_dir}, which does not exist: move the row to VK_LAYER_PLANNED or remove it")
    elseif(NOT i LESS _ntable)
      if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${_dir})
        string(APPEND _errors "\n  VK_LAYER_PLANNED names ${_dir}, which exists now: move the row to VK_LAYER_TABLE")
      endif()
      string(APPEND _planned_json "${_psep}[\"${_dir}\", ${_l}]")
      set(_psep ", ")
    endif()
  endforeach()
  set(_checked "")
  foreach(t ${_all})
    get_target_property(_type ${t} TYPE)
    if(NOT _type MATCHES "LIBRARY$|^EXECUTABLE$")
      continue()
    endif()
    get_target_property(_layer ${t} VK_LAYER)
    get_target_property(_srcdir ${t} SOURCE_DIR)
    file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${_srcdir})
    if(NOT _layer AND NOT _layer STREQUAL "0" AND _type MATCHES "LIBRARY$")
      # A library made with plain add_library takes its folder's layer.
      vk_layer_of(_layer "${_folder}")
      if(_layer STREQUAL "")
        string(APPEND _errors "\n  ${t} (${_folder}/CMakeLists.txt) has no layer: add a row for its folder to VK_LAYER_TABLE")
        continue()
      endif()
      set_target_properties(${t} PROPERTIES VK_LAYER ${_layer} VK_FOLDER "${_folder}")
    endif()
    list(APPEND _checked ${t})
  endforeach()
  set(_json "{\"sourceDir\": \"${PROJECT_SOURCE_DIR}\", \"binaryDir\": \"${PROJECT_BINARY_DIR}\", \"targets\": {")
  set(_sep "")
  foreach(t ${_checked})
    get_target_property(_type ${t} TYPE)
    get_target_property(_layer ${t} VK_LAYER)
    get_target_property(_srcdir ${t} SOURCE_DIR)
    file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${_srcdir})
    _vk_direct_links(_links ${t})
    if(NOT _type STREQUAL "EXECUTABLE")
      set(_vk_links_${t} ${_links})
    endif()
    foreach(d ${_links})
      get_target_property(_dlayer ${d} VK_LAYER)
      if(_type STREQUAL "EXECUTABLE" OR NOT _dlayer OR NOT _dlayer GREATER _layer)
        continue()
      endif()
      _vk_allowed(_ok ${t} ${d})
      if(NOT _ok)
        get_target_property(_dsrc ${d} SOURCE_DIR)
        file(RELATIVE_PATH _dfolder ${PROJECT_SOURCE_DIR} ${_dsrc})
        string(APPEND _errors "\n  ${_folder}/CMakeLists.txt: ${t} (layer ${_layer}) links ${d} (layer ${_dlayer}, ${_dfolder})")
      endif()
    endforeach()
    _vk_source_files(_paths ${t})
    _vk_json_strings(_files ${_paths})
    _vk_json_strings(_ljson ${_links})
    if(NOT _layer AND NOT _layer STREQUAL "0")
      set(_layer null)
    endif()
    set(_subsystem ${_layer})
    list(FIND VK_SUBSYSTEM_MOVED ${t} _at)
    if(_at GREATER -1)
      math(EXPR _at "${_at} + 1")
      list(GET VK_SUBSYSTEM_MOVED ${_at} _subsystem)
    endif()
    # The include folders below the source root (which the check searches first) or in the
    # build tree (the generated model).
    get_target_property(_incs ${t} INCLUDE_DIRECTORIES)
    set(_ours "")
    if(_incs)
      foreach(d ${_incs})
        string(FIND "${d}" "${PROJECT_BINARY_DIR}/" _at)
        string(FIND "${d}" "${PROJECT_SOURCE_DIR}/" _below)
        if((_at EQUAL 0 OR _below EQUAL 0) AND NOT d MATCHES "^\\$<")
          list(APPEND _ours "${d}")
        endif()
      endforeach()
    endif()
    _vk_json_strings(_ijson ${_ours})
    string(APPEND _json "${_sep}\n  \"${t}\": {\"type\": \"${_type}\", \"folder\": \"${_folder}\", \"layer\": ${_layer}, \"subsystem\": ${_subsystem}, "
                        "\"links\": [${_ljson}], \"includeDirs\": [${_ijson}], \"sources\": [${_files}]}")
    set(_sep ",")
  endforeach()
  _vk_layer_cycles(_cycles "${_checked}")
  string(APPEND _errors "${_cycles}")
  set(_pairs "")
  set(_psep "")
  _vk_allowed_pairs(_allowed_pairs)
  foreach(_pair ${_allowed_pairs})
    string(REPLACE ">" "\", \"" _pair "${_pair}")
    string(APPEND _pairs "${_psep}[\"${_pair}\"]")
    set(_psep ", ")
  endforeach()
  _vk_json_strings(_unowned ${VK_UNOWNED_FILES})
  string(APPEND _json "\n}, \"allowed\": [${_pairs}], \"planned\": [${_planned_json}], \"unowned\": [${_unowned}]}\n")
  file(WRITE ${PROJECT_BINARY_DIR}/vkLayers.json.new "${_json}")
  file(COPY_FILE ${PROJECT_BINARY_DIR}/vkLayers.json.new ${PROJECT_BINARY_DIR}/vkLayers.json ONLY_IF_DIFFERENT)
  file(REMOVE ${PROJECT_BINARY_DIR}/vkLayers.json.new)
  if(_errors)
    message(FATAL_ERROR "Layer check failed (cmake/VkLayers.cmake):${_errors}\n"
            "A module links only modules of its own layer or below, none of its layer that links it "
            "back; a link against the order is listed in VK_LAYER_LINKS_ALLOWED with its reason.")
  endif()
endfunction()

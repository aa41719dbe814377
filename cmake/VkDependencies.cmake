# Every outside library of the system, found once. Modules link the targets named here.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(GTest REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
# Libraries without outside dependencies of their own are linked from their static archives where
# Debian ships them: each shared library costs every start its mapping, relocations and
# constructors (docs/decisions.md, "Start-up").
option(VK_STATIC_SMALL_LIBS "Link Crypto++, SQLite, Boost, yaml-cpp and snappy statically" ON)
if(VK_STATIC_SMALL_LIBS)
  set(Boost_USE_STATIC_LIBS ON)
endif()
find_package(Boost 1.74 REQUIRED COMPONENTS filesystem system thread regex date_time chrono iostreams)
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Script PrintSupport Test)
find_package(yaml-cpp REQUIRED)
find_package(utf8cpp QUIET)

pkg_check_modules(VK_LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(VK_LIBXSLT REQUIRED IMPORTED_TARGET libxslt libexslt)
pkg_check_modules(VK_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(VK_MARIADB REQUIRED IMPORTED_TARGET libmariadb)
pkg_check_modules(VK_LIBPQ REQUIRED IMPORTED_TARGET libpq)
pkg_check_modules(VK_ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(VK_CRYPTOPP REQUIRED IMPORTED_TARGET libcrypto++)
pkg_check_modules(VK_MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(VK_CURL REQUIRED IMPORTED_TARGET libcurl)
# The fake HTTP services of the remote-service tests.
pkg_check_modules(VK_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(VK_MD4C REQUIRED IMPORTED_TARGET md4c-html)
if(VK_STATIC_SMALL_LIBS)
  find_library(VK_SNAPPY_LIB NAMES libsnappy.a snappy REQUIRED)
else()
  find_library(VK_SNAPPY_LIB snappy REQUIRED)
endif()
# The static archive in place of the shared library behind an imported target.
function(vk_use_static_archive target archive)
  find_library(_vk_archive_${archive} NAMES ${archive} NO_CACHE)
  if(_vk_archive_${archive})
    get_target_property(_type ${target} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY")
      set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${_vk_archive_${archive}};${ARGN}")
    else()
      set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${_vk_archive_${archive}}"
                                                 IMPORTED_LOCATION_NONE "${_vk_archive_${archive}}")
    endif()
  endif()
endfunction()
if(VK_STATIC_SMALL_LIBS)
  vk_use_static_archive(PkgConfig::VK_CRYPTOPP libcrypto++.a Threads::Threads)
  vk_use_static_archive(PkgConfig::VK_SQLITE3 libsqlite3.a Threads::Threads ${CMAKE_DL_LIBS} m)
  vk_use_static_archive(yaml-cpp libyaml-cpp.a)
endif()
find_path(VK_RAPIDJSON_INCLUDE rapidjson/document.h REQUIRED)
find_path(VK_UTFCPP_INCLUDE utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
find_path(VK_LOKI_INCLUDE loki/Singleton.h REQUIRED)

add_library(vk_snappy INTERFACE)
target_link_libraries(vk_snappy INTERFACE ${VK_SNAPPY_LIB})
add_library(vk_rapidjson INTERFACE)
target_include_directories(vk_rapidjson SYSTEM INTERFACE ${VK_RAPIDJSON_INCLUDE})
add_library(vk_utfcpp INTERFACE)
target_include_directories(vk_utfcpp SYSTEM INTERFACE ${VK_UTFCPP_INCLUDE})
add_library(vk_loki INTERFACE)
target_include_directories(vk_loki SYSTEM INTERFACE ${VK_LOKI_INCLUDE})
find_library(VK_LOKI_LIB loki)
if(VK_LOKI_LIB)
  target_link_libraries(vk_loki INTERFACE ${VK_LOKI_LIB})
endif()
# The client libraries of the database servers, HTTP and TLS: their headers only. The tool opens
# the libraries on first use (vkCore/vkSystem/sharedLibrary) and links none of them, so a run that
# needs none does not load them.
add_library(vk_libpq_headers INTERFACE)
target_include_directories(vk_libpq_headers SYSTEM INTERFACE
    $<TARGET_PROPERTY:PkgConfig::VK_LIBPQ,INTERFACE_INCLUDE_DIRECTORIES>)
add_library(vk_mariadb_headers INTERFACE)
target_include_directories(vk_mariadb_headers SYSTEM INTERFACE
    $<TARGET_PROPERTY:PkgConfig::VK_MARIADB,INTERFACE_INCLUDE_DIRECTORIES>)
add_library(vk_curl_headers INTERFACE)
target_include_directories(vk_curl_headers SYSTEM INTERFACE
    $<TARGET_PROPERTY:PkgConfig::VK_CURL,INTERFACE_INCLUDE_DIRECTORIES>)
add_library(vk_openssl_headers INTERFACE)
target_include_directories(vk_openssl_headers SYSTEM INTERFACE ${OPENSSL_INCLUDE_DIR})
# The wrappers of installed libraries stand below every module (layer 0, cmake/VkLayers.cmake).
set_target_properties(vk_snappy vk_rapidjson vk_utfcpp vk_loki vk_libpq_headers vk_mariadb_headers vk_curl_headers
                      vk_openssl_headers PROPERTIES VK_LAYER 0 VK_FOLDER cmake)

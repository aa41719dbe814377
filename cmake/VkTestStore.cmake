# The test store: the configuration catalogue of the test frameworks ("Test", "Test2", "TestMvc",
# the tests' "Database" importer) with their scripts and stylesheets, from testing/testStore.
# vk_test_store_setup() (called once, from testing/) copies the files into the build tree, the
# configuration document with its paths filled in, and packs them into
# ${VK_TEST_STORE_BINARY}/Vantor.gfs with the packer tool, as the tool's own store is packed.
# vk_test_store(<target>) makes a target wait for the store and gives it
#   VK_TEST_STORE_FILE        the packed store (copy it beside a copied executable),
#   VK_TEST_STORE_DESCRIPTOR  the build descriptor of the configured files (pack it at test time),
#   VK_TEST_STORE_DATABASE_COPY  where the tests' "Database" importer copies its input.
set(VK_TEST_STORE_SOURCE ${PROJECT_SOURCE_DIR}/testing/testStore)
set(VK_TEST_STORE_BINARY ${PROJECT_BINARY_DIR}/testing/testStore)
set(VK_TEST_STORE_DATABASE_COPY ${VK_TEST_STORE_BINARY}/out/database-input.xml)

function(vk_test_store_setup)
  file(GLOB_RECURSE _files RELATIVE ${VK_TEST_STORE_SOURCE} CONFIGURE_DEPENDS ${VK_TEST_STORE_SOURCE}/*)
  set(_configured "")
  foreach(_file ${_files})
    if(_file MATCHES "\\.cfg\\.xml$")
      configure_file(${VK_TEST_STORE_SOURCE}/${_file} ${VK_TEST_STORE_BINARY}/${_file} @ONLY)
    else()
      configure_file(${VK_TEST_STORE_SOURCE}/${_file} ${VK_TEST_STORE_BINARY}/${_file} COPYONLY)
    endif()
    list(APPEND _configured ${VK_TEST_STORE_BINARY}/${_file})
  endforeach()
  add_custom_command(OUTPUT ${VK_TEST_STORE_BINARY}/Vantor.gfs
    COMMAND gfsPacker ${VK_TEST_STORE_BINARY}/Vantor.gfs.xml ${VK_TEST_STORE_BINARY}/Vantor.gfs
    DEPENDS gfsPacker ${_configured}
    COMMENT "Packing the test store")
  add_custom_target(vkTestStore DEPENDS ${VK_TEST_STORE_BINARY}/Vantor.gfs)
endfunction()

function(vk_test_store target)
  add_dependencies(${target} vkTestStore)
  target_compile_definitions(${target} PRIVATE
      VK_TEST_STORE_FILE="${VK_TEST_STORE_BINARY}/Vantor.gfs"
      VK_TEST_STORE_DESCRIPTOR="${VK_TEST_STORE_BINARY}/Vantor.gfs.xml"
      VK_TEST_STORE_DATABASE_COPY="${VK_TEST_STORE_DATABASE_COPY}")
endfunction()

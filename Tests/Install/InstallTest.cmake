# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DCXX=... -DGENERATOR=... -P InstallTest.cmake

# Runs a command; a failure ends the test with its output. The output is left in `output`, the error
# output in `errors`.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nfailed (${status}):\n${out}${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
  set(errors "${err}" PARENT_SCOPE)
endfunction()

function(expect_output text)
  string(FIND "${output}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${text}\" in:\n${output}")
  endif()
endfunction()

set(sample ${SOURCE_DIR}/Examples/sample.pdf)
set(client_source ${SOURCE_DIR}/Examples/Client/client.cpp)
set(text_source ${SOURCE_DIR}/Examples/Client/text_page.cpp)
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

# The README shows the client programs that are built here, whole.
file(READ ${SOURCE_DIR}/README.md readme)
foreach(source IN ITEMS ${client_source} ${text_source})
  file(READ ${source} program)
  string(FIND "${readme}" "```cpp\n${program}```" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.md does not show ${source} as it is")
  endif()
endforeach()

# A page of text made by the text program in DejaVu Sans (or the font fontconfig takes for it): the text
# comes back from pdftotext where poppler is installed. fontconfig leaves a few patterns unreachable,
# which the leak check of a sanitized build is told.
file(WRITE ${WORK_DIR}/lsan.supp "leak:libfontconfig.so\n")
find_program(pdftotext pdftotext)
function(check_text_page program)
  run(${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${WORK_DIR}/lsan.supp:print_suppressions=0 ${program}
      ${WORK_DIR}/text.pdf "DejaVu Sans" "Hello, installed world")
  if(pdftotext)
    run(${pdftotext} ${WORK_DIR}/text.pdf -)
    expect_output("Hello, installed world\n")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# With the CMake package.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/Examples/Client -B ${WORK_DIR}/cmake -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake)
run(${WORK_DIR}/cmake/client ${sample} ${WORK_DIR}/cmake.pdf)
expect_output("2 pages\ntitle: Pagewright sample\n")
run(${WORK_DIR}/cmake/client ${WORK_DIR}/cmake.pdf ${WORK_DIR}/again.pdf)
expect_output("2 pages")
check_text_page(${WORK_DIR}/cmake/text_page)

# A damaged file: the row of the page's content stream names the catalog's place, which the save finds.
# Its warning reaches the client's callback (which prints "warning: "), and the library prints nothing of
# its own.
file(READ ${SOURCE_DIR}/Tests/Data/Security/plain.pdf plain)
string(REPLACE "0000000202 00000 n" "0000000009 00000 n" damaged "${plain}")
file(WRITE ${WORK_DIR}/damaged.pdf "${damaged}")
run(${WORK_DIR}/cmake/client ${WORK_DIR}/damaged.pdf ${WORK_DIR}/damaged-out.pdf)
expect_output("1 pages")
if(NOT errors MATCHES "^warning: [^\n]*in object 4 0")
  message(FATAL_ERROR "expected the callback's warning about object 4, got:\n${errors}")
endif()
string(REGEX REPLACE "warning: [^\n]*\n" "" unexplained "${errors}")
if(NOT unexplained STREQUAL "")
  message(FATAL_ERROR "the library printed by itself:\n${unexplained}")
endif()

# A file that does not read: the library's report reaches the callback ("error: ") and the exit status
# says so.
file(WRITE ${WORK_DIR}/unreadable.pdf "%PDF-1.4\nno objects\n")
execute_process(COMMAND ${WORK_DIR}/cmake/client ${WORK_DIR}/unreadable.pdf ${WORK_DIR}/unreadable-out.pdf
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors MATCHES "error: ")
  message(FATAL_ERROR "expected exit status 2 and the callback's error, got ${status}:\n${errors}")
endif()

# With pkg-config.
file(GLOB_RECURSE pc_file ${prefix}/pagewright.pc)
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
set(pkg_config ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir} pkg-config)
run(${pkg_config} --cflags --libs pagewright)
separate_arguments(flags UNIX_COMMAND "${output}")
run(${pkg_config} --variable=libdir pagewright)
string(STRIP "${output}" libdir)
run(${CXX} ${client_source} ${flags} -Wl,-rpath,${libdir} -o ${WORK_DIR}/pkg-client)
run(${WORK_DIR}/pkg-client ${sample} ${WORK_DIR}/pkg.pdf)
expect_output("2 pages")
run(${CXX} ${text_source} ${flags} -Wl,-rpath,${libdir} -o ${WORK_DIR}/pkg-text-page)
check_text_page(${WORK_DIR}/pkg-text-page)

# An enumeration the interfaces use has its values in the installed headers.
run(${pkg_config} --cflags pagewright)
separate_arguments(cflags UNIX_COMMAND "${output}")
file(WRITE ${WORK_DIR}/values.cpp "#include \"IFontObject.h\"\n"
     "static_assert(Pagewright::FontObjectTrueType == 2 && Pagewright::FontObjectType0 == 4);\n")
run(${CXX} -std=c++20 -fsyntax-only ${cflags} ${WORK_DIR}/values.cpp)

# Each installed header compiles alone, and a client names the values of the enumerations they use.
file(GLOB headers RELATIVE ${SOURCE_DIR}/Inc ${SOURCE_DIR}/Inc/*.h)
list(APPEND headers FontSupport/FontFiles.h)
foreach(header IN LISTS headers)
  file(WRITE ${WORK_DIR}/alone.cpp "#include \"${header}\"\n")
  run(${CXX} -std=c++20 -fsyntax-only ${flags} ${WORK_DIR}/alone.cpp)
endforeach()
run(${CXX} -std=c++20 ${CMAKE_CURRENT_LIST_DIR}/Enumerations.cpp ${flags} -Wl,-rpath,${libdir}
    -o ${WORK_DIR}/enumerations)
run(${WORK_DIR}/enumerations)

# The installed command-line client finds its libraries by itself.
run(${prefix}/bin/pagewright info ${WORK_DIR}/pkg.pdf)
expect_output("Pages:      2")
file(REMOVE_RECURSE ${WORK_DIR})

# Installs the program twice into a temporary folder: the second install must
# keep what the user changed or added and refresh the program's own files;
# an install into an empty folder gets the shipped files.
# Run by CTest with -DBUILD_DIR, -DSOURCE_DIR, -DWORK_DIR and -DEXE.

function(install_into prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install into ${prefix} failed:\n${out}")
  endif()
endfunction()

function(expect_same a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${a} differs from ${b}")
  endif()
endfunction()

# Writes a file into the installed folder and keeps a copy of what it should hold.
function(user_writes relative text)
  file(WRITE ${home}/${relative} "${text}")
  file(WRITE ${WORK_DIR}/want/${relative} "${text}")
endfunction()

function(expect_kept relative)
  if(NOT EXISTS ${home}/${relative})
    message(FATAL_ERROR "${home}/${relative} is gone")
  endif()
  expect_same(${WORK_DIR}/want/${relative} ${home}/${relative})
endfunction()

set(user_files data/url.dat data/url_perso.dat emuladores/emus.dat)
set(program_files data/lang/lang_esp.kxl data/lang/lang_cat.kxl data/lang/lang_eng.kxl
  data/intro.dat data/credits.dat data/tray/0.dat data/tray/6.dat)

function(expect_shipped prefix)
  expect_same(${EXE} ${prefix}/kestrix)
  foreach(f IN LISTS program_files user_files)
    expect_same(${SOURCE_DIR}/${f} ${prefix}/${f})
  endforeach()
  if(NOT IS_DIRECTORY ${prefix}/roms)
    message(FATAL_ERROR "no library folder in ${prefix}")
  endif()
  # The gallery's default folder: without it the first gallery open is an error.
  if(NOT IS_DIRECTORY ${prefix}/roms/data/screenshots)
    message(FATAL_ERROR "no screenshot folder in ${prefix}/roms/data")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(home ${WORK_DIR}/Kestrix)

# First install: everything shipped.
install_into(${home})
expect_shipped(${home})

# The user changes the three files the program writes for them, fills the
# library, and the program leaves its caches; an old copy of the program's
# own files stands in for an earlier version.
set(kept data/url.dat data/url_perso.dat emuladores/emus.dat roms/Game.gb roms/data/screenshots/shot1.png
  ziptemp/Inside.gba online_db.dat data/version.dat data/lang/lang_deu.kxl)
user_writes(data/url.dat "Updated;http://127.0.0.1/updated;system\r\n")
user_writes(data/url_perso.dat "Mine;http://127.0.0.1/mine;perso\r\n")
user_writes(emuladores/emus.dat "Other#\\other\\other\r\n")
user_writes(roms/Game.gb "rom")
user_writes(roms/data/screenshots/shot1.png "picture")
user_writes(ziptemp/Inside.gba "extracted")
user_writes(online_db.dat "cache")
user_writes(data/version.dat "[Version]\r\n")
user_writes(data/lang/lang_deu.kxl "[FileInfo]\r\n")
foreach(f IN LISTS program_files)
  file(WRITE ${home}/${f} "old")
endforeach()
file(WRITE ${home}/kestrix "old")

install_into(${home})
foreach(f IN LISTS kept)
  expect_kept(${f})
endforeach()
expect_same(${EXE} ${home}/kestrix)
foreach(f IN LISTS program_files)
  expect_same(${SOURCE_DIR}/${f} ${home}/${f})
endforeach()

# A user file that was deleted comes back as shipped.
file(REMOVE ${home}/data/url_perso.dat)
install_into(${home})
expect_same(${SOURCE_DIR}/data/url_perso.dat ${home}/data/url_perso.dat)

# An empty folder gets the shipped files.
install_into(${WORK_DIR}/Fresh)
expect_shipped(${WORK_DIR}/Fresh)

file(REMOVE_RECURSE ${WORK_DIR})

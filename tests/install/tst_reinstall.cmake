# Installs the program twice into a temporary folder: the second install must
# keep what the user changed or added and refresh the program's own files;
# an install into an empty folder gets the shipped files. The install says
# "Kept (yours)" only of a file the user changed.
# Run by CTest with -DBUILD_DIR, -DSOURCE_DIR and -DEXE.

# A folder of our own in the temporary folder; the build keeps the install
# manifest it had, so the test leaves nothing behind.
set(temp "$ENV{TMPDIR}")
if(NOT temp)
  set(temp /tmp)
endif()
string(RANDOM LENGTH 12 suffix)
set(WORK_DIR ${temp}/kestrix-reinstall-${suffix})
set(manifest ${BUILD_DIR}/install_manifest.txt)
file(MAKE_DIRECTORY ${WORK_DIR})
if(EXISTS ${manifest})
  file(COPY_FILE ${manifest} ${WORK_DIR}/manifest)
endif()

function(restore_manifest)
  if(EXISTS ${WORK_DIR}/manifest)
    file(COPY_FILE ${WORK_DIR}/manifest ${manifest})
  else()
    file(REMOVE ${manifest})
  endif()
endfunction()

function(fail text)
  restore_manifest()
  file(REMOVE_RECURSE ${WORK_DIR})
  message(FATAL_ERROR "${text}")
endfunction()

# Leaves what the install said in install_said.
function(install_into prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  restore_manifest()
  if(NOT rc EQUAL 0)
    fail("install into ${prefix} failed:\n${out}")
  endif()
  set(install_said "${out}" PARENT_SCOPE)
endfunction()

function(expect_same a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("${a} differs from ${b}")
  endif()
endfunction()

# Writes a file into the installed folder and keeps a copy of what it should hold.
function(user_writes relative text)
  file(WRITE ${home}/${relative} "${text}")
  file(WRITE ${WORK_DIR}/want/${relative} "${text}")
endfunction()

function(expect_kept relative)
  if(NOT EXISTS ${home}/${relative})
    fail("${home}/${relative} is gone")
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
    fail("no library folder in ${prefix}")
  endif()
  # The gallery's default folder: without it the first gallery open is an error.
  if(NOT IS_DIRECTORY ${prefix}/roms/data/screenshots)
    fail("no screenshot folder in ${prefix}/roms/data")
  endif()
endfunction()

# The install says "Kept (yours)" of the user files named, and of no other.
function(expect_told_kept prefix)
  foreach(f IN LISTS user_files)
    string(FIND "${install_said}" "Kept (yours): ${prefix}/${f}" at)
    list(FIND ARGN ${f} changed)
    if(changed EQUAL -1 AND NOT at EQUAL -1)
      fail("the install says it kept ${f} as the user's, yet it is the shipped one:\n${install_said}")
    elseif(NOT changed EQUAL -1 AND at EQUAL -1)
      fail("the install does not say it kept the user's ${f}:\n${install_said}")
    endif()
  endforeach()
endfunction()

set(home ${WORK_DIR}/Kestrix)

# First install: everything shipped.
install_into(${home})
expect_shipped(${home})
expect_told_kept(${home})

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
expect_told_kept(${home} ${user_files})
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
expect_told_kept(${home} data/url.dat emuladores/emus.dat)

# An empty folder gets the shipped files; installing there again keeps
# nothing of the user's, as they changed nothing.
install_into(${WORK_DIR}/Fresh)
expect_shipped(${WORK_DIR}/Fresh)
install_into(${WORK_DIR}/Fresh)
expect_shipped(${WORK_DIR}/Fresh)
expect_told_kept(${WORK_DIR}/Fresh)

file(REMOVE_RECURSE ${WORK_DIR})

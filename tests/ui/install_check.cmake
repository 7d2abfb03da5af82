# Installs the build into a fresh prefix and checks that the programs, the menu entry and the icons
# land in their freedesktop places. Run by CTest with -DBUILD_DIR, -DPREFIX and, where
# desktop-file-utils is installed, -DDESKTOP_FILE_VALIDATE.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected bin/pnjunction bin/pnjunction-sweep share/applications/pnjunction.desktop
    share/icons/hicolor/scalable/apps/pnjunction.svg)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected "share/icons/hicolor/${size}x${size}/apps/pnjunction.png")
endforeach()
foreach(path IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "missing after install: ${path}")
  endif()
endforeach()
foreach(program pnjunction pnjunction-sweep)
  execute_process(COMMAND test -x "${PREFIX}/bin/${program}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "not executable: bin/${program}")
  endif()
endforeach()

file(READ "${PREFIX}/share/applications/pnjunction.desktop" entry)
string(REPLACE ";" "," entry "${entry}")  # one string, not a CMake list
# The menu shows the English name and comment, and the Japanese ones in a Japanese session.
foreach(line "Name=pn Junction vs. Temperature" "Name[ja]=pn接合半導体の温度依存性"
             "Comment=Fermi level and carrier densities of a doped semiconductor from 10 to 1000 K"
             "Comment[ja]=ドナーとアクセプタを含む半導体のフェルミ準位とキャリア密度の温度依存性"
             "Exec=pnjunction" "Icon=pnjunction"
             "Categories=Education,Science,Physics,")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "desktop entry lacks the line ${line}")
  endif()
endforeach()

if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${PREFIX}/share/applications/pnjunction.desktop"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${output}")
  endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")

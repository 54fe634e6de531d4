cmake_minimum_required(VERSION 3.20)
# Fails when a logic file (outside platform/, any ui/ folder, tests/ and bench/) includes a Qt
# Widgets header, a print-support header or a header of the window layers.
# Called with -DROOT=<source folder> -DWIDGET_HEADERS=<folder of the Qt Widgets headers>.
file(GLOB widget_headers RELATIVE ${WIDGET_HEADERS} ${WIDGET_HEADERS}/Q*)
list(APPEND widget_headers QPrinter QPrintDialog QPrintPreviewDialog QPrinterInfo QPageSetupDialog)
set(window_headers
  platform/CommonDialogs.h platform/Controls.h platform/ControlsLayout.h platform/Dialog.h
  platform/DialogFormView.h platform/DialogSheet.h platform/MessageBoxWidget.h
  platform/PainterDc.h platform/Print.h)

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/*.cpp ${ROOT}/*.h)
set(offences)
foreach(src ${sources})
  if(src MATCHES "^(platform|tests|bench|build[^/]*)/" OR src MATCHES "(^|/)ui/")
    continue()
  endif()
  file(STRINGS ${ROOT}/${src} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      set(inc ${CMAKE_MATCH_1})
      get_filename_component(base ${inc} NAME)
      if(inc MATCHES "^QtWidgets/" OR inc MATCHES "^QtPrintSupport/" OR inc MATCHES "(^|/)ui/"
         OR base IN_LIST widget_headers OR inc IN_LIST window_headers)
        list(APPEND offences "${src}: ${inc}")
      endif()
    endif()
  endforeach()
endforeach()
if(offences)
  list(JOIN offences "\n" text)
  message(FATAL_ERROR "window headers in logic files:\n${text}")
endif()
message(STATUS "logic files include no window header")

# Puts the game's script and the page's own into the page template, so that
# index.html is one file that needs nothing beside it.
#   cmake -DTEMPLATE=... -DPAGE_JS=a.js|b.js... -DGAME_JS=... [-DKEYS_HTML=...]
#         -DOUTPUT=... -P inline_scripts.cmake
# The page's scripts (PAGE_JS, joined by "|") run in the order given.
# KEYS_HTML, the rows of the game's keys (cmake/game_keys.cmake), takes the
# template's <!--GLIDRAX_KEYS--> slot.
# The page is written beside OUTPUT first and renamed into place.
file(READ ${TEMPLATE} page)
if(DEFINED KEYS_HTML)
  string(FIND "${page}" "<!--GLIDRAX_KEYS-->" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE}: no <!--GLIDRAX_KEYS--> slot")
  endif()
  file(READ ${KEYS_HTML} keys_html)
  string(REPLACE "<!--GLIDRAX_KEYS-->" "${keys_html}" page "${page}")
endif()
string(REPLACE "|" ";" page_scripts "${PAGE_JS}")
set(page_js "")
foreach(script IN LISTS page_scripts)
  file(READ ${script} text)
  string(APPEND page_js "${text}\n")
endforeach()
file(READ ${GAME_JS} game_js)
foreach(script game_js page_js)
  string(FIND "${${script}}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${script}: holds </script, which would end the page's script early")
  endif()
endforeach()
foreach(slot GAME_JS PAGE_JS)
  string(FIND "${page}" "/*GLIDRAX_${slot}*/" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE}: no /*GLIDRAX_${slot}*/ slot")
  endif()
endforeach()
# Placeholders, not configure_file: the scripts hold @ and ${} of their own.
string(REPLACE "/*GLIDRAX_GAME_JS*/" "${game_js}" page "${page}")
string(REPLACE "/*GLIDRAX_PAGE_JS*/" "${page_js}" page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})

# Puts the studio's scripts into its page template, so that studio.html is
# one file that needs nothing beside it. The template holds the slot
# <!--GLIDRAX_STUDIO_SCRIPTS--> where the scripts go, in this order: the
# game's module, the studio's deflated wasm (base64 text), the studio's
# module (its element's text also starts the workers), the workers' script
# (as text), the calls (also run in the workers), the engine, the scripts
# the studio shares with the game's page (SHARED_JS, joined by "|"), flying,
# JSZip (as text, run on the first save that needs it: zip_library.js), then
# the page's own files in the order of page/load_order.txt.
#   cmake -DTEMPLATE=... -DGAME_JS=... -DSTUDIO_JS=... -DSTUDIO_WASM=... -DWORKER_JS=...
#         -DCALLS_JS=... -DENGINE_JS=... -DSHARED_JS=a.js|b.js... -DFLY_JS=... -DZIP_JS=...
#         -DPAGE_DIR=... -DOUTPUT=... -P assemble_studio.cmake
# The page is written beside OUTPUT first and renamed into place.
file(READ ${TEMPLATE} page)
set(slot "<!--GLIDRAX_STUDIO_SCRIPTS-->")
string(FIND "${page}" "${slot}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TEMPLATE}: no ${slot} slot")
endif()

set(scripts "")
# One element for a script file; `attributes` go into its tag.
function(add_script file attributes)
  file(READ ${file} text)
  string(FIND "${text}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${file}: holds </script, which would end the page's script early")
  endif()
  set(scripts "${scripts}<script${attributes}>\n${text}\n</script>\n" PARENT_SCOPE)
endfunction()

add_script(${GAME_JS} "")
add_script(${STUDIO_WASM} " id=\"glidrax-studio-wasm\" type=\"text/plain\"")
add_script(${STUDIO_JS} " id=\"glidrax-studio-module\"")
add_script(${WORKER_JS} " id=\"glidrax-studio-worker\" type=\"text/plain\"")
add_script(${CALLS_JS} " id=\"glidrax-studio-calls\"")
add_script(${ENGINE_JS} "")
string(REPLACE "|" ";" shared_scripts "${SHARED_JS}")
foreach(script IN LISTS shared_scripts)
  add_script(${script} "")
endforeach()
add_script(${FLY_JS} "")
add_script(${ZIP_JS} " id=\"glidrax-jszip\" type=\"text/plain\"")
file(STRINGS ${PAGE_DIR}/load_order.txt names)
foreach(name ${names})
  string(STRIP "${name}" name)
  if(name STREQUAL "" OR name MATCHES "^#")
    continue()
  endif()
  if(NOT EXISTS ${PAGE_DIR}/${name})
    message(FATAL_ERROR "${PAGE_DIR}/load_order.txt: no file ${name}")
  endif()
  add_script(${PAGE_DIR}/${name} "")
endforeach()

# Placeholders, not configure_file: the scripts hold @ and ${} of their own.
string(REPLACE "${slot}" "${scripts}" page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})

# The game's keys, written once: every help that lists them (the glidrax
# command's --help, its manual page, the Windows README, the browser page and,
# through a test, the README) is made from this table.
#
# A row is "keys|what they do"; in the keys, " / " separates keys of one row.
set(GLIDRAX_KEY_ROWS
  "Up|thrust along the heading"
  "Left / Right|spin up anticlockwise / clockwise (counter-spin to stop)"
  "F2 (on release)|back to the level's start, at rest"
  "a / z|turn the view about x (+5° / −5°)"
  "s / x|turn the view about y"
  "d / c|turn the view about z"
  "Escape|quit")

# Splits a row of the table into its keys and what they do.
macro(glidrax_key_cells row keys_var action_var)
  string(REPLACE "|" ";" _glidrax_cells "${row}")
  list(GET _glidrax_cells 0 ${keys_var})
  list(GET _glidrax_cells 1 ${action_var})
endmacro()

# Sets `out` to the table as plain text, one key a line after `indent`
# spaces, the actions lined up two spaces after the longest keys.
function(glidrax_keys_text out indent)
  string(REPEAT " " ${indent} lead)
  set(width 0)
  foreach(row IN LISTS GLIDRAX_KEY_ROWS)
    string(REGEX REPLACE "\\|.*" "" keys "${row}")
    string(LENGTH "${keys}" length)
    if(length GREATER width)
      set(width ${length})
    endif()
  endforeach()
  math(EXPR width "${width} + 2")
  set(text "")
  foreach(row IN LISTS GLIDRAX_KEY_ROWS)
    glidrax_key_cells("${row}" keys action)
    string(LENGTH "${keys}" length)
    math(EXPR pad "${width} - ${length}")
    string(REPEAT " " ${pad} gap)
    string(APPEND text "${lead}${keys}${gap}${action}\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets `out` to the table as manual page paragraphs (.TP), keys in bold.
function(glidrax_keys_roff out)
  set(text "")
  foreach(row IN LISTS GLIDRAX_KEY_ROWS)
    glidrax_key_cells("${row}" keys action)
    # Bold keys, plain separators and remarks: .BR alternates the two.
    string(REGEX REPLACE " \\((.*)\\)$" " \" (\\1)\"" keys "${keys}")
    string(REPLACE " / " " \" / \" " keys "${keys}")
    string(REPLACE "−" "\\-" action "${action}")
    string(REPLACE "°" "\\(de" action "${action}")
    string(REPLACE "-" "\\-" keys "${keys}")
    if(keys MATCHES "\"")
      string(APPEND text ".TP\n.BR ${keys}\n${action}\n")
    else()
      string(APPEND text ".TP\n.B ${keys}\n${action}\n")
    endif()
  endforeach()
  string(REGEX REPLACE "\n$" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets `out` to the table as HTML rows of <kbd> keys, for the browser page.
function(glidrax_keys_html out)
  set(text "")
  foreach(row IN LISTS GLIDRAX_KEY_ROWS)
    glidrax_key_cells("${row}" keys action)
    string(REPLACE "&" "&amp;" action "${action}")
    string(REPLACE "<" "&lt;" action "${action}")
    string(REGEX REPLACE " (\\(.*\\))$" "</kbd> \\1<kbd>" keys "${keys}")
    string(REPLACE " / " "</kbd> / <kbd>" keys "${keys}")
    string(APPEND text "<tr><td><kbd>${keys}</kbd></td><td>${action}</td></tr>\n")
  endforeach()
  string(REPLACE "<kbd></kbd>" "" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets `out` to the table as the README's Markdown rows.
function(glidrax_keys_markdown out)
  set(text "| Key | Action |\n|---|---|\n")
  foreach(row IN LISTS GLIDRAX_KEY_ROWS)
    glidrax_key_cells("${row}" keys action)
    string(APPEND text "| ${keys} | ${action} |\n")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

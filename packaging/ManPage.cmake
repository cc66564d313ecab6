# cmake -DPROGRAM=<precinct> -DOUT=<precinct.6> -P ManPage.cmake: a man page from the program's --help.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${rc})")
endif()
# troff reads a leading dot or quote as a request and a backslash as an escape.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
file(WRITE ${OUT} ".TH PRECINCT 6 \"\" \"Precinct\" \"Games\"
.SH NAME
precinct \\- one-minute police and detective mini-games
.SH SYNOPSIS
.B precinct
[\\fIOPTIONS\\fR]
.SH DESCRIPTION
A chain of short police and detective mini-games with coins, keys, chests and a daily calendar.
Played with the mouse as a finger. Progress is kept in the data folder (see --data-dir).
.SH OPTIONS
.nf
${help}
.fi
.SH FILES
.TP
.I /usr/share/precinct
fonts and other read-only data
.TP
.I ~/.cache/precinct
start-up work kept between runs (safe to delete)
")

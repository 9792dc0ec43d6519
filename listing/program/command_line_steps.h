// The steps of the command line (command_line.h), as templates on a
// system's table, each in a header of its own. A program makes them for its
// own system alone (command_line.cpp), so that it carries no other system's
// texts; the tests include this header to make them for every system.
#pragma once

#include "program/help_text.h"
#include "program/ignored_arguments.h"
#include "program/options.h"
#include "program/shell_quoting.h"

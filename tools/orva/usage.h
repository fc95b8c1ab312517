/*
 * Holds orva's help texts as compile-time C strings: a one-line usage, the full command list and
 * the help for the JSON input of orders add. Being inline constexpr, each has one definition
 * shared by every file that includes this header. runTransmissionCommand writes kUsageLine and
 * then kCommands after its own complaint, so the command list must stay in step with the options
 * parseOptions accepts.
 */
#pragma once
// Every command orva accepts, in one place: --help shows it whole, a wrong
// command line gets it after its own complaint.

namespace orva::tools {

// Ends in a newline, so kCommands can be streamed right after it.
inline constexpr const char* kUsageLine = "usage: orva [--program-dir DIR] COMMAND\n";

// Columns are aligned with spaces. When a command is too long for the left column, its description
// moves to the next line, indented to the description column.
inline constexpr const char* kCommands =
    "Commands:\n"
    "  orders list [--done|--all] [--json]\n"
    "                                    open (default), done or all orders\n"
    "  orders search TEXT                by commission, then by remark\n"
    "  orders show ID [--json]           the details of one order\n"
    "  orders add --json FILE|-          a new open order from an order parameter list\n"
    "                                    in JSON (FILE, or - for standard input); prints\n"
    "                                    the new order's ID\n"
    "  orders mark ID...                 tick or untick orders for the next run\n"
    "  orders mark --sent MEDIUM ID...   mark orders as sent (Fax or EMail)\n"
    "  orders duplicate ID [--fitter NAME]\n"
    "                                    a new open order like order ID; prints its ID\n"
    "  orders delete ID\n"
    "  master show | master set COLUMN=VALUE...\n"
    "                                    the practice's master data\n"
    "  fitters list | fitters add NAME | fitters delete ID\n"
    "  send [--tarlo CHOICE[:LOT]]... [--resend ID]...\n"
    "                                    send the marked open orders online; --resend:\n"
    "                                    an order that was transmitted but not confirmed\n"
    "                                    goes out again\n"
    "  print --pdf FILE | --printer NAME [--done] [--tarlo CHOICE[:LOT]]...\n"
    "                                    fax form of the marked open orders (--done:\n"
    "                                    reprint the marked done orders)\n"
    "  export                            the marked open orders as ERP.TOC\n"
    "  upload FILE [--message TEXT]      a file with a message to the service centre\n"
    "\n"
    "TARLO orders need one --tarlo each, in list order: CHOICE is start, test or\n"
    "tarlo; a test lens needs its LOT.\n";

// Printed exactly as written, with quotes escaped for C++. Any change to the names, defaults or
// accepted values of orders add --json must be repeated here by hand.
inline constexpr const char* kOrderJsonHelp =
    "orders add --json reads one JSON object (UTF-8):\n"
    "  {\"parameters\": {\"Kommission\": \"Huber\", \"Auge\": \"OD\", \"TYP\": \"ORBEX\",\n"
    "                  \"UTYP\": \"AS 5\", \"r0\": \"7.800\", \"dg\": \"9.600\", \"dptfl\": \"-2.25\", ...},\n"
    "   \"fitter\": \"Beta\", \"withoutReturn\": true}\n"
    "\"parameters\" is the order parameter list (also a list of \"NAME=value\" texts),\n"
    "named as the lens calculation and the refraction dialogs name its entries; it\n"
    "goes through the order dialog's preparation and conversion. The dialog's\n"
    "choices are optional: the texts commission (default: Kommission), fitter\n"
    "(default: the first fitter), material and deliveryType (BASIS or INDIV), and\n"
    "fittingLens, withoutReturn, dayVia, toricLens and oblong (true or false). A wrong\n"
    "name or value is named and nothing is stored.\n";

}  // namespace orva::tools

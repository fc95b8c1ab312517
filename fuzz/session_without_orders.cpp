// The fuzzed session driver parses and runs the fitting requests; the order
// database behind "order" needs Qt SQL and a program folder, which the fuzz
// build leaves out, so that request answers as an unknown capability here.
#include "session_driver.h"

namespace orva::sessiondriver {

struct OrderInstallation {};

Driver::Driver() = default;
Driver::~Driver() = default;

json orderRequest(Driver&, const json&) { throw DriverError("order is not available in the fuzz build"); }

void closeOrders(Driver& driver) { driver.orders.reset(); }

}  // namespace orva::sessiondriver

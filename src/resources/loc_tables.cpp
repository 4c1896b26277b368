#include "resources/loc_tables.h"

namespace resources {

TLocFile loc_strings;
TLocFile loc_inventory;
TLocFile loc_credits;
TLocFile loc_list;
TLocFile loc_spark;

}  // namespace resources

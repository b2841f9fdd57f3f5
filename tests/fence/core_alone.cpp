// Builds against the core's own usage requirements: every core header, and no Qt.
#include "data/database.h"
#include "data/entries.h"
#include "data/record.h"
#include "data/text.h"
#include "lookup/brand_lists.h"
#include "lookup/lifecycle.h"
#include "lookup/lookup_state.h"
#include "lookup/record_view.h"
#include "lookup/supplies.h"

int main()
{
    return 0;
}

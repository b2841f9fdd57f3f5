// Must not build: the core's usage requirements bring no Qt, so no core file can use it.
#include "lookup/brand_lists.h"

#include <QString>

int main()
{
    return QString().isEmpty() ? 0 : 1;
}

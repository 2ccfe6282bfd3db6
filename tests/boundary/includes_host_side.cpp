#include <fbhost/fbhost.h>

#include <fbsdk/fbsdk.h>

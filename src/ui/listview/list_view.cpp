#include "ui/listview/list_view.h"

// Operations of the view that their own files do not implement yet, so that the program links.
// Each group moves to the file named above it; whoever implements a group deletes it here.
#include "view/KelumiView.h"


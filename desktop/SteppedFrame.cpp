/*
 * Hands queued GL commands to the driver without waiting for completion.
 */
#include "desktop/SteppedFrame.h"

#include <GLES2/gl2.h>

namespace desktop {

void finishSteppedFrame() { glFlush(); }

}  // namespace desktop

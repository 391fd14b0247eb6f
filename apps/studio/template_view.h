// The on-screen size of a template: its own size when both sides fit within `limit`, else
// scaled down with its proportions so that the longer side is `limit`. The control lays a
// template out for this size when its size is set, so the host gives the control this size.
#pragma once

#include <QSize>

QSize TemplateViewSize(int width, int height, int limit);

#include "layout_view.h"

#include <map>
#include <string>

#include <QCoreApplication>
#include <QShowEvent>
#include <QVBoxLayout>

namespace viewer {

using namespace ORSDK2015;

namespace {

// Where one attached edge lies: the offset from the chosen edge of the relative rectangle.
int EdgeOf(const fbhost::LayoutAttachment& attachment, const QRect& relative, bool horizontal) {
    const int start = horizontal ? relative.left() : relative.top();
    const int size = horizontal ? relative.width() : relative.height();
    switch (attachment.type) {
    case kFBAttachLeft:
    case kFBAttachTop:
        return start + attachment.offset;
    case kFBAttachRight:
    case kFBAttachBottom:
        return start + size + attachment.offset;
    default:
        return start + attachment.offset;
    }
}

} // namespace

LayoutView::LayoutView(QWidget* parent) : QWidget(parent) {}

LayoutView::~LayoutView() {
    Clear();
}

void LayoutView::Show(hostkit::Host* host, FBShader* shader) {
    Clear();
    mHost = host;
    mShader = shader;
    mLayout = host && shader ? host->CreateLayout(shader) : nullptr;
    if (!mLayout || !mLayout->Is(FBLayout::TypeInfo)) {
        return;
    }
    for (const fbhost::LayoutRegion& region : fbhost::Regions(*static_cast<FBLayout*>(mLayout))) {
        QWidget* area = new QWidget(this);
        area->setObjectName(QString::fromStdString(region.name));
        mAreas.push_back(area);
        if (region.control && region.control->Is(FBWidgetHolder::TypeInfo)) {
            QVBoxLayout* fill = new QVBoxLayout(area);
            fill->setContentsMargins(0, 0, 0, 0);
            if (QWidget* widget = fbhost::BuildHolderWidget(
                    *static_cast<FBWidgetHolder*>(region.control), area)) {
                fill->addWidget(widget);
                mWidgets.push_back(widget);
            }
        }
        area->show();
    }
    PlaceRegions();
    updateGeometry();
}

void LayoutView::ShowValuesAgain() {
    for (QWidget* widget : mWidgets) {
        QShowEvent shown;
        QCoreApplication::sendEvent(widget, &shown);
    }
}

QSize LayoutView::sizeHint() const {
    // The holders fill the layout with a margin of a few pixels on each side.
    const int margins = 2 * 5;
    QSize hint(0, 0);
    for (const QWidget* widget : mWidgets) {
        hint = hint.expandedTo(widget->sizeHint() + QSize(margins, margins));
    }
    return hint;
}

void LayoutView::Clear() {
    // The widgets first: a holder's widget may belong to the plug-in that made the layout.
    for (QWidget* area : mAreas) {
        delete area;
    }
    mAreas.clear();
    mWidgets.clear();
    if (mHost && mLayout) {
        mHost->DestroyLayout(mLayout);
    }
    mLayout = nullptr;
    mShader = nullptr;
}

void LayoutView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceRegions();
}

// Each edge is attached to an edge of the layout itself (an empty name) or of a region placed
// before it: x and y give the top-left corner, w and h the right and bottom edges.
void LayoutView::PlaceRegions() {
    if (!mLayout) {
        return;
    }
    const std::vector<fbhost::LayoutRegion>& regions =
        fbhost::Regions(*static_cast<FBLayout*>(mLayout));
    std::map<std::string, QRect> placed;
    for (std::size_t i = 0; i < regions.size() && i < mAreas.size(); ++i) {
        const fbhost::LayoutRegion& region = regions[i];
        auto relativeOf = [&](const fbhost::LayoutAttachment& attachment) {
            auto found = placed.find(attachment.relative);
            return found != placed.end() ? found->second : rect();
        };
        const int left = EdgeOf(region.x, relativeOf(region.x), true);
        const int top = EdgeOf(region.y, relativeOf(region.y), false);
        const int right = EdgeOf(region.w, relativeOf(region.w), true);
        const int bottom = EdgeOf(region.h, relativeOf(region.h), false);
        const QRect area(QPoint(left, top),
                         QSize(std::max(0, right - left), std::max(0, bottom - top)));
        mAreas[i]->setGeometry(area);
        placed[region.name] = area;
    }
}

} // namespace viewer

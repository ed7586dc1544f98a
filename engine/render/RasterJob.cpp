/*
 * Hands the job's own fields to the SVG rasteriser and stores the surface it returns.
 */
#include "engine/render/RasterJob.h"

#include "engine/render/SvgRaster.h"

namespace engine {

void RasterJob::Run() {
    Surface = SvgRaster::Rasterise(Svg, Width, Height, Format, Problem);
}

}  // namespace engine

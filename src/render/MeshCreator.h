#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/scene/Math.h"

namespace engine {
class Mesh;
}

// Builds flat overlays on or above the ground: a band along a line, a frame of four bands, rectangles in the
// ground plane with optional corner colours, and a grid of tiles coloured one by one. A building's selection
// frame and its area overlay are made here. Each builder writes into a new mesh, or into the buffer set with
// BeginMesh so that an overlay can be rebuilt in place. The buffer and the queues are shared and not guarded.
class MeshCreator {
 public:
  // A rectangle in the ground plane: x and y are the world's x and z.
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
  };

  // Ends a polyline among the queued line points.
  static constexpr engine::Vec3 kLineSeparator{-100, -100, -100};

  static void BeginMesh(std::shared_ptr<engine::Mesh> buff);
  static void EndMesh();
  static void ClearQuadBuff();
  static void BeginLine();
  static void ClearLineBuff();
  static void AddLinePoint(engine::Vec3 point);

  static std::shared_ptr<engine::Mesh> createQuad(engine::Vec3 corner1, engine::Vec3 corner2,
                                                  engine::Vec3 corner3, engine::Vec3 corner4);
  // A band lineWidth wide centred on the segment.
  static std::shared_ptr<engine::Mesh> createLine(engine::Vec3 start, engine::Vec3 end, engine::Vec3 up,
                                                  float lineWidth);
  // Up to lineNumber bands along the queued polylines, each wholly on the side cross(up, direction) of its
  // segment; built only when more points than lineNumber are queued. Empties the points.
  static std::shared_ptr<engine::Mesh> createLines(engine::Vec3 up, float lineWidth, int32_t lineNumber);
  // A closed frame of four bands through the corners.
  static std::shared_ptr<engine::Mesh> createQuadLine(engine::Vec3 corner1, engine::Vec3 corner2,
                                                      engine::Vec3 corner3, engine::Vec3 corner4,
                                                      engine::Vec3 up, float lineWidth);

  static void BeginMultiQuads();
  static void AddQuad(Rect rect);
  static void AddQuad(Rect rect, engine::Color color);
  static void AddQuad(Rect rect, engine::Color color1, engine::Color color2, engine::Color color3,
                      engine::Color color4);
  // One mesh of every queued rectangle in the plane y = 0 (up is not used); coloured only when four colours
  // were queued for each. Empties the queue.
  static std::shared_ptr<engine::Mesh> createQuads(engine::Vec3 up);

  // xCount x zCount tiles, numbered column by column.
  static std::shared_ptr<engine::Mesh> createTileArea(float startx, float startz, float tilex, float tilez,
                                                      int32_t xCount, int32_t zCount);
  // Colours the tiles of the tile mesh in the buffer: tile t takes colors[colorIndices[t]]. Nothing happens
  // unless there is one index a tile.
  static void setVerticesColorForTileMesh(const std::vector<engine::Color>& colors,
                                          const std::vector<uint8_t>& colorIndices);

  static const std::shared_ptr<engine::Mesh>& meshBuff() { return s_MeshBuff; }
  static const std::vector<engine::Vec3>& lineVectors() { return s_LineVectors; }
  static const std::vector<Rect>& lineRects() { return s_LineRects; }
  static const std::vector<engine::Color>& lineColors() { return s_LineColors; }

 private:
  static std::shared_ptr<engine::Mesh> Target();

  static inline std::shared_ptr<engine::Mesh> s_MeshBuff;
  static inline std::vector<engine::Vec3> s_LineVectors;
  static inline std::vector<Rect> s_LineRects;
  static inline std::vector<engine::Color> s_LineColors;
};

/*
 * Renders a model into a texture the caller owns, through a framebuffer and depth buffer made for
 * that one picture and deleted afterwards. Requests gather in a queue until PaintPending takes
 * them; Paint then parses the texture name, finds the model, queues its parts in the shared mesh
 * batch and draws them. That batch must be empty beforehand, since parts already waiting in it
 * would be drawn into the first picture.
 */
#include "platform/backend/sdl/ModelPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/render/ModelCatalog.h"

namespace ostrel {

namespace {

// Turns six hex digits into channels from 0 to 1: "3D7BFF" gives 61, 123 and 255, so about 0.24,
// 0.48 and 1. Text of another length gives white.
glm::vec3 TintOf(std::string_view hex) {
    if (hex.size() != 6) return glm::vec3(1);
    unsigned long v = std::strtoul(std::string(hex).c_str(), nullptr, 16);
    return glm::vec3((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF) / 255.0f;
}

} // namespace

void ModelPictures::PaintPending() {
    std::vector<Request_> pending;
    pending.swap(_pending);
    for (const Request_& r : pending)
        Paint(r);
}

void ModelPictures::Paint(const Request_& request) {
    // The name must start with PREFIX, as IsPictureName checks: substr throws when the name is
    // shorter than that.
    std::string_view name = std::string_view(request.name).substr(PREFIX.size());
    glm::vec3 tint(1);
    if (size_t hash = name.find('#'); hash != std::string_view::npos) {
        tint = TintOf(name.substr(hash + 1));
        name = name.substr(0, hash);
    }
    const Model* model = ModelCatalog::Find(name);
    if (!model) {
        Log::Error("no model called \"" + std::string(name) + "\" for the picture " + request.name);
        return;
    }

    GLuint fbo = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, request.texture, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, SIZE, SIZE);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glViewport(0, 0, SIZE, SIZE);
        glClearColor(0, 0, 0, 0);
        // glClear obeys the depth mask, so depth writes are switched on before the clear.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);

        // Framed from the front, a little above and to the right, the whole figure in view.
        const glm::vec3 centre = (model->boundsMin + model->boundsMax) * 0.5f;
        const float radius = 0.5f * glm::length(model->size());
        const float fov = glm::radians(30.0f);
        // Dividing by the sine puts the eye where the view cone just touches the sphere around the
        // bounding box: radius 1 with a half angle of 15 degrees gives 1 / 0.259, about 3.86 away.
        const glm::vec3 eye =
            centre + glm::normalize(glm::vec3(0.45f, 0.35f, 1.0f)) * (radius / std::sin(fov * 0.5f));
        const glm::mat4 viewProj =
            glm::perspectiveLH_NO(fov, 1.0f, 0.05f, 100.0f) * glm::lookAtLH(eye, centre, glm::vec3(0, 1, 0));
        for (size_t i = 0; i < model->parts.size(); ++i) {
            const ModelPart& part = model->parts[i];
            glm::vec3 own(part.color.r, part.color.g, part.color.b);
            _meshes.Add(part.shape, model->partMatrices[i],
                        own + (tint - own) * std::clamp(part.tint, 0.0f, 1.0f), part.lit);
        }
        MeshBatch::Lighting light;
        light.direction = glm::normalize(glm::vec3(-0.3f, -0.8f, -0.5f));
        light.color = glm::vec3(1);
        light.ambient = glm::vec3(0.55f, 0.58f, 0.66f);
        _meshes.Draw(viewProj, eye, light);
        glDisable(GL_CULL_FACE);
    } else {
        Log::Error("model picture " + request.name + ": the framebuffer is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &fbo);
}

} // namespace ostrel

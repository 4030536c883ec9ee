#pragma once
// A world with the face tables, a face for each person made by hand, and the recording face renderer.
#include <gtest/gtest.h>

#include <string>

#include "faces/face_camera.h"
#include "fixtures/world_builder.h"
#include "platform/clock.h"
#include "platform/face_render.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "rules/world/faces.h"
#include "world/dns.h"
#include "world/init.h"
#include "world/person.h"

class face_test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { dns::init(); }

    void SetUp() override {
        root::facecamera0.clear();
        root::facecamera2.clear();
        root::facecamera0.onshow = false;
        root::facecamera2.onshow = false;
        recorder().renders = 0;
        recorder().last.clear();
    }

    static platform::recording_face_renderer& recorder() { return platform::face_render_stand_in(); }

    // A face of sex code sex with every part index at 1 and plain tints.
    static facerecord face_of(int id, int sex) {
        facerecord f(dns::facerecord_size, 1);
        f[0] = id;
        f[1] = sex;
        f[3] = 0;
        for (int s : {10, 13, 16}) f[s] = 0;
        for (int s : {11, 12, 14, 15, 17, 18}) f[s] = 100;
        return f;
    }
    person& with_face(person& p) {
        dns::personsface.set(p.id(), face_of(p.id(), p.sex()));
        return p;
    }

    const faces::rig_layer& layer(std::string_view name) const { return root::facecamera0.rig.layer(name); }
    // The layer's sprite name when it shows, "" when hidden.
    std::string shown(std::string_view name) const {
        const faces::rig_layer& l = layer(name);
        return l.visible ? l.sprite.name : "";
    }

    world_builder w;
    platform::frame_loop loop;
    platform::log_capture log;
};

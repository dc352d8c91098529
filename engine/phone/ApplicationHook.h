#pragma once
// The application-creation hook of the phone start-up: the game defines it
// (it makes its application object, engine::Application, the process's
// current one); the phone layer calls it once per start, with the JNI
// environment of the calling thread, before the first frame.
extern "C" void quizCreateApplication(void* jniEnv);
